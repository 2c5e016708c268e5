// The real window under the test display (Xvfb with Mesa's software GL).
#include "platform/app.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "pointer_lock.h"

// Pushes SDL events by hand and checks that one pump turns them into form callbacks, then lets a
// real pointer move travel through the display.
TEST(SdlWindow, OpensWithGlAndTurnsSdlEventsIntoMessages) {
  if (!UseSdlBackend()) GTEST_SKIP() << "no display";
  Application::Reset();
  {
    TForm form;
    form.SetCaption("Skat");
    form.SetBounds(0, 0, 645, 483);
    std::vector<int> keys;
    int closes = 0, downs = 0;
    form.OnKeyDown = [&](int& key, TShiftState) { keys.push_back(key); };
    form.OnMouseDown = [&](TMouseButton b, TShiftState, int x, int y) {
      // Counts only a right press at exactly the pushed position, so a swapped button or
      // coordinate leaves downs at 0.
      if (b == mbRight && x == 30 && y == 40) ++downs;
    };
    form.OnCloseQuery = [&](bool& can) {
      ++closes;
      // Refusing the close keeps the window alive after SDL_QUIT for the pointer check below.
      can = false;
    };
    form.Show();
    ASSERT_NE(WindowBackend().Handle(), nullptr);
    // The context needs the window that Show has just created.
    ASSERT_TRUE(WindowBackend().CreateGLContext());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    WindowBackend().SwapBuffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so it is cleared to keep key data out of the mouse event.
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 30;
    e.button.y = 40;
    SDL_PushEvent(&e);
    e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Application::ProcessMessages();
    EXPECT_EQ(keys, std::vector<int>{VK_RETURN});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(closes, 1);
    // The pointer's screen position follows the window's own motion events.
    form.SetBounds(20, 10, 645, 483);
    PointerLock pointer;
    SDL_WarpMouseInWindow(WindowBackend().Handle(), 317, 119);
    int sx = 0, sy = 0;
    // Motion arrives some time after the warp, so this polls for about two seconds. The target is
    // window origin plus offset: 20 + 317 = 337 and 10 + 119 = 129.
    for (int i = 0; i < 200 && !(sx == 337 && sy == 129); ++i) {
      Application::ProcessMessages();
      WindowBackend().GetCursorScreenPos(sx, sy);
      SDL_Delay(10);
    }
    EXPECT_EQ(sx, 337);
    EXPECT_EQ(sy, 129);

    // The context goes before the window it belongs to.
    WindowBackend().DeleteGLContext();
    EXPECT_FALSE(WindowBackend().HasGLContext());
    form.Destroy();
  }
  UseNullBackend();
}
