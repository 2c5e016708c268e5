// The help page the game opens in the desktop's browser.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

TEST(HelpData, PageIsThereInTheCharsetItDeclares) {
  std::ifstream in(std::string(SKAT_GAME_DIR) + "/data/hilfe.html", std::ios::binary);
  ASSERT_TRUE(in) << "no help page";
  const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(page.find("charset=\"windows-1252\""), std::string::npos);
  // "Trümpfe" as Windows-1252 bytes: the page was converted, not copied.
  EXPECT_NE(page.find("Tr\xFCmpfe"), std::string::npos);
  EXPECT_NE(page.find("id=\"hi\""), std::string::npos);  // the topic the menu asks for
}
