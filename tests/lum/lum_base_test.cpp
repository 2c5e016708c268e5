/*
 * Checks the small helpers beneath the wrappers: an error that joins a name and a text with a
 * colon and carriage return, a size-first record initialiser, GUID comparison and a list of loaded
 * libraries. The cases stand alone, but the library list is shared by the whole process, so its
 * test empties it first and last.
 */
#include "lum/LibraryCache.h"
#include "lum/LuTools.h"
#include "lum/Lum.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>

TEST(LumError, MessageIsNameColonCrTextAndKeepsTheCode) {
  ELumError e("X.Y", "", 5);
  EXPECT_EQ(std::string(e.what()), std::string("X.Y:\r"));
  EXPECT_EQ(e.ErrorCode, 5u);

  ELumError f("TLumSoundSample.Play", "Bad", 0x88780078u);
  EXPECT_EQ(f.Message, "TLumSoundSample.Play:\rBad");
  EXPECT_EQ(f.ErrorCode, 0x88780078u);  // failure codes stay unsigned, bit for bit

  ELumError plain("just text");
  EXPECT_EQ(plain.Message, "just text");
  EXPECT_EQ(plain.ErrorCode, 0u);
}

TEST(InitRecord, ZeroesAndStoresTheSizeWhateverItHeld) {
  std::uint32_t rec[4] = {0xDEADBEEF, 1, 2, 3};
  InitRecord(rec, 16);
  EXPECT_EQ(rec[0], 16u);
  EXPECT_EQ(rec[1], 0u);
  EXPECT_EQ(rec[2], 0u);
  EXPECT_EQ(rec[3], 0u);

  // Only the first Size bytes are touched; the typed form refuses to overrun.
  std::uint32_t big[4] = {9, 9, 9, 9};
  InitRecord(big, 8);
  EXPECT_EQ(big[0], 8u);
  EXPECT_EQ(big[1], 0u);
  EXPECT_EQ(big[2], 9u);
  // Seventeen bytes would run past the sixteen-byte array, and three cannot hold the four-byte
  // size field.
  EXPECT_THROW(InitRecord(big, 17), ERangeError);
  EXPECT_THROW(InitRecord(big, 3), ERangeError);
}

TEST(CompareGUID, EqualOnlyWhenAllSixteenBytesAgree) {
  TGUID a, b;
  EXPECT_TRUE(CompareGUID(a, b));
  b.D4[7] = 1;
  EXPECT_FALSE(CompareGUID(a, b));
  a.D4[7] = 1;
  EXPECT_TRUE(CompareGUID(a, b));
  a.D1 = 0x01000000;
  EXPECT_FALSE(CompareGUID(a, b));
}

TEST(LibraryCache, CreatedOnFirstUseAndFreedTogether) {
  FreeLibraries();  // nothing there: does nothing
  EXPECT_FALSE(LibraryListExists());
  TLibraryList& list = GetLibraryList();
  EXPECT_TRUE(list.empty());
  void* h = dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(h, nullptr);
  list.push_back({"libm.so.6", h});
  FreeLibraries();
  EXPECT_FALSE(LibraryListExists());
  // Asking for the list creates it again, hence the last FreeLibraries below.
  EXPECT_TRUE(GetLibraryList().empty());  // a fresh list
  FreeLibraries();
}
