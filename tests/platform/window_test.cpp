/*
 * Runs the window layer on the null backend, so the tests need no screen. A test gives a TForm its
 * handlers, queues messages with Application::PostMessage, and lets Application::ProcessMessages
 * or Run deliver them before it compares what the handlers recorded. Posting alone calls no
 * handler, so every expectation stands after a pump. The application, its hooks and the backend
 * are shared static state, which the NullApp fixture sets up afresh for each form test; the two
 * key mapping tests are pure conversions and do without it.
 */
#include "platform/app.h"
#include "platform/keys.h"
#include "platform/rtl.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {
// The shift state is no parameter: a test that needs one sets it on the returned message. Key
// messages must fill in x, y and button to reach the last argument.
TWinMessage Msg(TWinMsgKind kind, int x = 0, int y = 0, TMouseButton b = mbLeft, int key = 0) {
  TWinMessage m;
  m.kind = kind;
  m.x = x;
  m.y = y;
  m.button = b;
  m.key = key;
  return m;
}

// Hooks and handlers set in a test body capture its locals by reference. Those are gone when
// TearDown runs, so no message may be pumped there ahead of the Reset.
class NullApp : public ::testing::Test {
protected:
  void SetUp() override {
    UseNullBackend();
    Application::Reset();
    // The process id keeps test processes running side by side from sharing one log.
    log_ = (std::filesystem::temp_directory_path() / ("skat_window_test_errors_" + std::to_string(::getpid()) + ".txt")).string();
    // Tests in one process do share the name, and the logging test compares the whole file, so
    // leftovers must go first.
    std::filesystem::remove(log_);
    SetErrorLogPath(log_);
  }
  void TearDown() override { Application::Reset(); }
  std::string log_;
};
}  // namespace

// The rows where key and scan code disagree show which one decides. SDLK_z at the position of Y
// gives 'Z', so letters follow the key code. The position of the semicolon gives VK_OEM_3 with ö
// but VK_OEM_1 with a real semicolon, so the position alone is not enough there.
TEST(VirtualKeys, SdlKeysMapToWindowsCodes) {
  struct Case { SDL_Keycode key; SDL_Scancode scan; int vk; };
  const Case cases[] = {
      {SDLK_a, SDL_SCANCODE_A, 'A'},
      {SDLK_z, SDL_SCANCODE_Y, 'Z'},  // a German keyboard's Z sits where a US Y is
      {SDLK_0, SDL_SCANCODE_0, '0'},
      {SDLK_9, SDL_SCANCODE_9, '9'},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
      {SDLK_TAB, SDL_SCANCODE_TAB, VK_TAB},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, VK_SPACE},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, VK_BACK},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},
      {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},
      {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_END, SDL_SCANCODE_END, 35},
      {SDLK_HOME, SDL_SCANCODE_HOME, 36},
      {SDLK_DELETE, SDL_SCANCODE_DELETE, 46},
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, VK_SHIFT},
      {SDLK_F1, SDL_SCANCODE_F1, VK_F1},
      {SDLK_F12, SDL_SCANCODE_F12, VK_F1 + 11},
      {SDLK_KP_5, SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5},
      {SDLK_COMMA, SDL_SCANCODE_COMMA, 188},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},
      // A German keyboard: its umlauts and ß carry German Windows codes,
      // whatever position SDL reports for them.
      {0xF6 /* ö */, SDL_SCANCODE_SEMICOLON, VK_OEM_3},
      {0xFC /* ü */, SDL_SCANCODE_LEFTBRACKET, VK_OEM_1},
      {0xE4 /* ä */, SDL_SCANCODE_APOSTROPHE, VK_OEM_7},
      {0xDF /* ß */, SDL_SCANCODE_MINUS, VK_OEM_4},
      {SDLK_MINUS, SDL_SCANCODE_SLASH, VK_OEM_MINUS},
      // A US keyboard's ';' keeps its position code.
      {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, VK_OEM_1},
      {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, VK_NONE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyFromSdl(c.key, c.scan), c.vk) << "scancode " << c.scan;
}

// The first argument holds keyboard modifiers, the second mouse buttons, and both merge into one
// set. The side of the key is lost: KMOD_RCTRL gives plain ssCtrl.
TEST(VirtualKeys, ShiftSetFromModifiersAndButtons) {
  EXPECT_EQ(ShiftFromSdl(KMOD_LSHIFT, 0), ssShift);
  EXPECT_EQ(ShiftFromSdl(KMOD_RCTRL | KMOD_LALT, SDL_BUTTON_LMASK), ssCtrl | ssAlt | ssLeft);
  EXPECT_EQ(ShiftFromSdl(0, SDL_BUTTON_RMASK | SDL_BUTTON_MMASK), ssRight | ssMiddle);
}

// The hook and all handlers append to one list, so the test checks the order between them as well
// as the calls themselves.
TEST_F(NullApp, MessagesReachHookFirstThenTheFormInOrder) {
  TForm form;
  std::vector<std::string> seen;
  // Recording key-downs only keeps paint and mouse messages from adding hook entries to the list.
  Application::SetMessageHook([&](const TWinMessage& m) {
    if (m.kind == TWinMsgKind::KeyDown) seen.push_back("hook" + std::to_string(m.key));
  });
  form.OnKeyDown = [&](int& key, TShiftState s) {
    seen.push_back("down" + std::to_string(key) + (s & ssShift ? "S" : ""));
  };
  form.OnKeyUp = [&](int& key, TShiftState) { seen.push_back("up" + std::to_string(key)); };
  form.OnMouseDown = [&](TMouseButton b, TShiftState, int x, int y) {
    seen.push_back("md" + std::to_string(b) + "@" + std::to_string(x) + "," + std::to_string(y));
  };
  form.OnMouseUp = [&](TMouseButton b, TShiftState, int, int) {
    seen.push_back("mu" + std::to_string(b));
  };
  form.OnClick = [&] { seen.push_back("click"); };
  form.OnMouseMove = [&](TShiftState, int x, int) { seen.push_back("mv" + std::to_string(x)); };
  form.SetBounds(0, 0, 645, 483);
  form.Show();
  Application::ProcessMessages();  // the first paint
  TWinMessage key = Msg(TWinMsgKind::KeyDown, 0, 0, mbLeft, 'A');
  key.shift = ssShift;
  Application::PostMessage(key);
  Application::PostMessage(Msg(TWinMsgKind::KeyUp, 0, 0, mbLeft, 'A'));
  Application::PostMessage(Msg(TWinMsgKind::MouseMove, 10, 20));
  Application::PostMessage(Msg(TWinMsgKind::MouseDown, 10, 20, mbLeft));
  Application::PostMessage(Msg(TWinMsgKind::MouseUp, 10, 20, mbLeft));
  Application::PostMessage(Msg(TWinMsgKind::MouseDown, 5, 5, mbRight));
  Application::PostMessage(Msg(TWinMsgKind::MouseUp, 5, 5, mbRight));
  // Released outside the window: no click.
  Application::PostMessage(Msg(TWinMsgKind::MouseDown, 1, 1, mbLeft));
  // The form is 645 wide, so x = 900 lies outside. The release still reaches OnMouseUp, only the
  // click is left out.
  Application::PostMessage(Msg(TWinMsgKind::MouseUp, 900, 1, mbLeft));
  Application::ProcessMessages();
  // 'A' is 65 and the S marks the shift state. On a left release inside the form the click comes
  // before the mouse-up; the right button gives no click.
  const std::vector<std::string> want = {"hook65", "down65S", "up65", "mv10", "md0@10,20",
                                         "click",  "mu0",     "md1@5,5", "mu1", "md0@1,1",
                                         "mu0"};
  EXPECT_EQ(seen, want);
  EXPECT_FALSE(Application::MessagesPending());
}

// The held state changes when a message is processed, so each check follows a pump. This lets a
// test hold a key down without a keyboard.
TEST_F(NullApp, HeldKeysFollowPostedKeyMessages) {
  TForm form;
  form.Show();
  Application::PostMessage(Msg(TWinMsgKind::KeyDown, 0, 0, mbLeft, VK_SHIFT));
  Application::ProcessMessages();
  EXPECT_TRUE(WindowBackend().IsKeyDown(VK_SHIFT));
  Application::PostMessage(Msg(TWinMsgKind::KeyUp, 0, 0, mbLeft, VK_SHIFT));
  Application::ProcessMessages();
  EXPECT_FALSE(WindowBackend().IsKeyDown(VK_SHIFT));
}

// An exception from a handler must not leave ProcessMessages: the key-down queued behind the
// failing mouse-down is delivered in the same call. Here clicks counts key-downs.
TEST_F(NullApp, ExceptionInHandlerIsLoggedAndLaterMessagesStillArrive) {
  TForm form;
  int clicks = 0;
  std::vector<std::string> reported;
  Application::SetExceptionHandler([&](const std::string& m) { reported.push_back(m); });
  form.OnMouseDown = [&](TMouseButton, TShiftState, int, int) {
    throw ERangeError("Bereichsfehler");
  };
  form.OnKeyDown = [&](int&, TShiftState) { ++clicks; };
  form.Show();
  Application::PostMessage(Msg(TWinMsgKind::MouseDown, 1, 1));
  Application::PostMessage(Msg(TWinMsgKind::KeyDown, 0, 0, mbLeft, VK_RETURN));
  Application::ProcessMessages();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], "Bereichsfehler");

  // Without a handler of its own the application appends to errors.txt.
  Application::SetExceptionHandler(nullptr);
  Application::PostMessage(Msg(TWinMsgKind::MouseDown, 1, 1));
  Application::ProcessMessages();
  std::ifstream f(log_, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(f)), {});
  // The line break goes in front of the text, so even a new file starts with one. The exact match
  // also shows that the first exception, which the handler took, was not logged.
  EXPECT_EQ(text, "\r\nBereichsfehler");
}

// A message has to be off the queue before its handler runs, or the inner pump would deliver 'A'
// again without end. B and C are handled inside A's handler, and the outer pump then finds nothing
// left.
TEST_F(NullApp, NestedPumpingContinuesWithTheNextMessage) {
  TForm form;
  std::vector<int> keys;
  form.OnKeyDown = [&](int& key, TShiftState) {
    // Recorded before the inner pump; afterwards the list would read B, C, A.
    keys.push_back(key);
    if (key == 'A') Application::ProcessMessages();  // a wait opened from a handler
  };
  form.Show();
  Application::ProcessMessages();
  for (int k : {'A', 'B', 'C'}) Application::PostMessage(Msg(TWinMsgKind::KeyDown, 0, 0, mbLeft, k));
  Application::ProcessMessages();
  EXPECT_EQ(keys, (std::vector<int>{'A', 'B', 'C'}));
}

// The first paint pumps a second paint and a close request. The request asks OnCloseQuery and is
// refused; form.Close() then asks again and is allowed. That makes two paints, two queries and one
// destroy by the time Run returns.
TEST_F(NullApp, RunEndsWhenTheFormClosesAndDestroysItOnce) {
  TForm form;
  int paints = 0, queries = 0, destroys = 0;
  bool allow = false;
  form.OnCloseQuery = [&](bool& can) {
    ++queries;
    can = allow;
  };
  form.OnDestroy = [&] { ++destroys; };
  form.OnPaint = [&] {
    ++paints;
    // The nested paint raises the count to 2 and skips this block, which stops the recursion.
    if (paints == 1) {
      // The whole program runs inside the first paint.
      Application::PostMessage(Msg(TWinMsgKind::Paint));
      Application::PostMessage(Msg(TWinMsgKind::CloseRequest));  // refused
      Application::ProcessMessages();
      EXPECT_FALSE(Application::Terminated());
      allow = true;
      form.Close();
    }
  };
  Application::Run(form);
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(destroys, 1);
  EXPECT_TRUE(form.Destroyed());
  // Destroying a form twice is harmless: OnDestroy does not fire again.
  form.Destroy();
  EXPECT_EQ(destroys, 1);
}

// With no OnCloseQuery set the close request is accepted. The mouse-down ahead of it still
// arrives; the two messages behind it never reach the form, although the same pump empties the
// queue.
TEST_F(NullApp, InputQueuedBehindTheFinalCloseIsDropped) {
  TForm form;
  int downs = 0, keys = 0;
  form.OnMouseDown = [&](TMouseButton, TShiftState, int, int) { ++downs; };
  form.OnKeyDown = [&](int&, TShiftState) { ++keys; };
  form.Show();
  Application::PostMessage(Msg(TWinMsgKind::MouseDown, 1, 1));
  Application::PostMessage(Msg(TWinMsgKind::CloseRequest));
  Application::PostMessage(Msg(TWinMsgKind::MouseDown, 1, 1));
  Application::PostMessage(Msg(TWinMsgKind::KeyDown, 0, 0, mbLeft, VK_RETURN));
  Application::ProcessMessages();
  EXPECT_TRUE(Application::Terminated());
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(keys, 0);
}

TEST_F(NullApp, RunReturnsAtOnceWhenNoWindowCanBeMade) {
  TForm form;
  int paints = 0;
  form.OnPaint = [&] { ++paints; };
  NullRefuseWindows(true);
  // EXPECT rather than ASSERT, so that the refusal is switched off again even when this check
  // fails.
  EXPECT_FALSE(Application::Run(form));
  NullRefuseWindows(false);
  EXPECT_EQ(paints, 0);
  EXPECT_FALSE(form.HasWindow());
}

TEST_F(NullApp, NullBackendHasNoGlContextAndKeepsBounds) {
  TForm form;
  form.SetBounds(3, 4, 645, 483);
  form.Show();
  EXPECT_FALSE(WindowBackend().CreateGLContext());
  EXPECT_FALSE(WindowBackend().HasGLContext());
  // The handle is null even with the form shown, so under this backend a null handle does not mean
  // that there is no window.
  EXPECT_EQ(WindowBackend().Handle(), nullptr);
  EXPECT_EQ(form.Left(), 3);
  EXPECT_EQ(form.Top(), 4);
  EXPECT_EQ(form.Width(), 645);
  EXPECT_EQ(form.Height(), 483);
  NullSetCursorScreenPos(100, 50);
  int x = 0, y = 0;
  WindowBackend().GetCursorScreenPos(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}
