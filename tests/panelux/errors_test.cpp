// The error log errors.txt and the toolkit's error dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "lum/Lum.h"
#include "panelux/Panelux.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the CR LF pairs that the tests compare byte for byte. A missing file reads as
// an empty string, so a test that means "no log" asks fs::exists instead.
std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// The log path is global, so each test points it into a folder of its own and puts the old path
// back afterwards. Process id and test name in the folder's name keep test processes running at
// the same time apart.
class Errors : public ::testing::Test {
protected:
  fs::path dir;
  fs::path log;
  std::string oldLog;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("panelux_errors_" + std::to_string(::getpid()) +
           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier run with the same process id would bring old log text along.
    fs::remove_all(dir);
    fs::create_directories(dir);
    log = dir / "errors.txt";
    oldLog = ErrorLogPath();
    SetErrorLogPath(log.string());
  }
  void TearDown() override {
    SetErrorLogPath(oldLog);
    fs::remove_all(dir);
  }
};

TEST_F(Errors, LogStartsWithCrLfAndKeepsTheOldText) {
  TPLXApplication app;
  EXPECT_FALSE(fs::exists(log));
  app.pException(std::runtime_error("Erster Fehler"));
  EXPECT_EQ(ReadAll(log), "\r\nErster Fehler");
  app.pException(std::string("Zweiter"));
  EXPECT_EQ(ReadAll(log), "\r\nErster Fehler\r\nZweiter");
  // The log collects both messages, while the dialog shows just the latest.
  EXPECT_EQ(app.ReadCaption(app.ErrDialog, app.ErrText), "Zweiter");
}

TEST_F(Errors, ExceptmeShowsWithoutLogging) {
  TPLXApplication app;
  app.exceptme("Keine Verbindung");
  EXPECT_FALSE(fs::exists(log));
  EXPECT_TRUE(app.Dialog(app.ErrDialog).Visible);
  EXPECT_EQ(app.active, app.ErrDialog);
  EXPECT_EQ(app.ReadCaption(app.ErrDialog, app.ErrText), "Keine Verbindung");
}

TEST_F(Errors, DialogGrowsWithTheMessage) {
  TPLXApplication app;
  struct Case {
    std::size_t len;
    // The figures follow 140 + 22 * (len / 47) for the height: 46 characters fit one line, 47
    // already count as two, 100 as three. The dialog stays centred on a height of 600, as (600 -
    // 162) / 2 = 219, and the button keeps 45 above the lower edge, 162 - 45 = 117.
    int height, y, okY;
  } cases[] = {{46, 140, 230, 95}, {47, 162, 219, 117}, {100, 184, 208, 139}};
  for (const Case& c : cases) {
    app.ShowErrorDialog(std::string(c.len, 'x'));
    const TPLXDialog& d = app.Dialog(app.ErrDialog);
    EXPECT_EQ(d.Height, c.height) << c.len;
    EXPECT_EQ(d.Y, c.y) << c.len;
    EXPECT_EQ(d.X, 100);
    EXPECT_EQ(d.Width, 600);
    EXPECT_EQ(app.Element(app.ErrDialog, app.ErrOk).Y, c.okY) << c.len;
  }
}

TEST_F(Errors, WrapperErrorLineBreakStartsANewLine) {
  TPLXApplication app;
  ELumError e("TLumNetwork", "Die Sitzung wurde beendet", 0x80004005u);
  app.pException(e);
  // The log keeps the message as it was.
  EXPECT_EQ(ReadAll(log), "\r\n" + e.Message);
  const std::string shown = app.ReadCaption(app.ErrDialog, app.ErrText);
  EXPECT_EQ(shown.find('\r'), std::string::npos);
  std::vector<std::string> lines = LabelLines(shown, 47);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 12), "TLumNetwork:");
  // Only blanks may follow the twelve characters of the prefix, so the message proper begins on
  // the second line.
  EXPECT_EQ(lines[0].find_first_not_of(' ', 12), std::string::npos);
  EXPECT_EQ(lines[1].rfind("Die Sitzung wurde beendet", 0), 0u);
}

// The second error arrives while the error dialog is itself active. If that dialog were then noted
// as the one to return to, OK would not lead back to q.
TEST_F(Errors, ErrorOverTheErrorDialogStillReturnsToTheQuestion) {
  TPLXApplication app;
  int q = app.CreateCustomDialog(0, 0, 100, 100, true, "");
  app.ShowDialog(q);
  app.pException(std::string("eins"));
  app.pException(std::string("zwei"));
  EXPECT_EQ(app.ReadCaption(app.ErrDialog, app.ErrText), "zwei");
  app.ElementClick(app.ErrDialog, app.ErrOk);
  EXPECT_FALSE(app.Dialog(app.ErrDialog).Visible);
  EXPECT_EQ(app.active, q);
}

TEST_F(Errors, ExceptionInAnElementEventIsLoggedShownAndTheLoopGoesOn) {
  TPLXApplication app;
  app.fwidth = VirtualScreenWidth;
  app.fheight = VirtualScreenHeight;
  // Text already in the log shows that the error is appended and the file not started anew.
  std::ofstream(log, std::ios::binary) << "\r\nalt";
  int d = app.CreateCustomDialog(0, 0, 807, 607, false, "");
  // The button spans 100 to 200 across and 100 to 140 down, so the pointer at 149, 117 hits it.
  // The one-line error dialog starts at Y 230 and does not cover that point for the second click.
  app.CreateCustomObject(ekButton, 100, 100, "Los", 100, 40, 0);
  app.ShowDialog(d);
  int clicks = 0;
  app.onElementClick = [&](int dd, int) {
    if (dd != d) return;
    ++clicks;
    throw ERangeError("Bereichsüberschreitung");
  };
  // The form's mouse handlers run guarded, as every message handler does.
  auto report = [&](int action) { return app.RunGuarded([&] { app.Coords(149, 117, action, true); }); };
  EXPECT_TRUE(report(paMove));
  EXPECT_TRUE(report(paPress));
  EXPECT_FALSE(report(paRelease));
  EXPECT_EQ(ReadAll(log), "\r\nalt\r\nBereichsüberschreitung");
  EXPECT_TRUE(app.Dialog(app.ErrDialog).Visible);
  EXPECT_EQ(app.ReadCaption(app.ErrDialog, app.ErrText), "Bereichsüberschreitung");
  // The next messages are handled as before.
  EXPECT_FALSE(report(paMove) && report(paPress) && report(paRelease));
  // The condition above would also be false if the move or the press had failed. The second click
  // proves that the release reached the handler again.
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(app.RunGuarded([] {}));
  // A thrown int carries no message text, so the dialog falls back to a general one.
  EXPECT_FALSE(app.RunGuarded([] { throw 42; }));
  EXPECT_EQ(app.ReadCaption(app.ErrDialog, app.ErrText), "Unbekannter Fehler");
}

TEST_F(Errors, UnwritableLogStillShowsTheError) {
  TPLXApplication app;
  // The folder "missing" is never created, so the log file cannot be opened there.
  SetErrorLogPath((dir / "missing" / "errors.txt").string());
  EXPECT_NO_THROW(app.pException(std::string("trotzdem")));
  EXPECT_EQ(app.ReadCaption(app.ErrDialog, app.ErrText), "trotzdem");
}

// Constructing the application turns the relative path into an absolute one. The fixture is not
// used here, so the test puts the old path back itself.
TEST(ErrorsPath, RelativeLogPathIsFixedBelowTheStartFolder) {
  const std::string old = ErrorLogPath();
  SetErrorLogPath("errors.txt");
  TPLXApplication app;
  EXPECT_EQ(ErrorLogPath(), (fs::current_path() / "errors.txt").string());
  SetErrorLogPath(old);
}

}  // namespace

#include "platform/app.h"

namespace {

TEST_F(Errors, FormInstallsTheApplicationHandlerAndTheKeyHook) {
  int clicks = 0;
  {
    TPLXApplication app;
    int d = app.CreateCustomDialog(0, 0, 100, 100, false, "");
    app.CreateObject(ekButton, 0, 0, "Los");
    app.ShowDialog(d);
    app.onElementClick = [&](int dd, int) {
      if (dd != d) return;
      ++clicks;
      throw std::runtime_error("Klick ging schief");
    };
    // Tab and Enter arrive as window messages through the hook; the click's
    // exception ends that message only and lands in the log and the dialog.
    for (int key : {9, 13}) {
      TWinMessage m;
      m.kind = TWinMsgKind::KeyDown;
      m.key = key;
      Application::PostMessage(m);
    }
    TWinMessage up;
    up.kind = TWinMsgKind::KeyUp;
    up.key = 13;
    Application::PostMessage(up);
    Application::ProcessMessages();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ReadAll(log), "\r\nKlick ging schief");
    EXPECT_TRUE(app.Dialog(app.ErrDialog).Visible);
    EXPECT_FALSE(app.kcblock);  // the key-up got through as well
    Application::Guarded([] { throw ERangeError("Range check error"); });
    EXPECT_EQ(app.ReadCaption(app.ErrDialog, app.ErrText), "Range check error");
  }
  // Once the form is gone its handlers are too.
  TWinMessage m;
  m.kind = TWinMsgKind::KeyDown;
  m.key = 13;
  Application::PostMessage(m);
  Application::ProcessMessages();
  // Without a form the error still reaches the log, which holds all three messages in order, and
  // the posted Enter adds no click text.
  Application::Guarded([] { throw std::runtime_error("danach"); });
  EXPECT_EQ(ReadAll(log), "\r\nKlick ging schief\r\nRange check error\r\ndanach");
}

}  // namespace
