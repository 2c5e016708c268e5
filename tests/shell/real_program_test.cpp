// The real program under the test display: it opens its borderless window
// titled "Skat", 483 high and made 4:3 by its height, and shows the main
// menu (saved to build/screenshots/ for looking at); a close request ends it
// with code 0.
#include <gtest/gtest.h>
// After gtest: Xlib defines macros (None, Bool) that gtest's names collide with.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "png_file.h"
#include "private_display.h"
#include "pointer_lock.h"

namespace fs = std::filesystem;

namespace {
// The process that owns a window, as SDL records it; 0 when not recorded.
long WindowPid(Display* dpy, Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), 0, 1, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && count == 1 && format == 32)
    pid = *reinterpret_cast<long*>(data);
  if (data) XFree(data);
  return pid;
}

// The program's own window: other tests on the same display open windows
// with the same title.
Window FindWindowNamed(Display* dpy, Window w, const std::string& name, pid_t owner) {
  char* n = nullptr;
  if (XFetchName(dpy, w, &n) && n) {
    bool hit = name == n && WindowPid(dpy, w) == owner;
    XFree(n);
    if (hit) return w;
  }
  Window root, parent, *kids = nullptr;
  unsigned count = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &kids, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = FindWindowNamed(dpy, kids[i], name, owner);
  if (kids) XFree(kids);
  return found;
}



// The program's output goes to a file in its folder, so that it can never
// hold the test runner's pipes open.
pid_t StartProgram(const fs::path& dir) {
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    int out = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
      dup2(out, 1);
      dup2(out, 2);
      close(out);
    }
    const std::string exe = std::string(SKAT_GAME_DIR) + "/skat";
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Exit status, or -1 when it has not ended within the time.
// The exit code once the program ended within the time, else -1 (it runs on).
int PollExit(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 100; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

int WaitForExit(pid_t pid, int seconds) {
  const int code = PollExit(pid, seconds);
  if (code != -1) return code;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// The pointer moved onto (x, y) of the window, then a left press and release
// there, as the X server would send them.
void ClickAt(Display* dpy, Window w, int x, int y) {
  PointerLock pointer;
  XWarpPointer(dpy, None, w, 0, 0, 0, 0, x, y);
  // Other tests' windows on the same display may lie over the program's, so
  // the window is told of the move itself as well.
  XEvent m{};
  m.type = MotionNotify;
  m.xmotion.window = w;
  m.xmotion.root = DefaultRootWindow(dpy);
  m.xmotion.x = x;
  m.xmotion.y = y;
  m.xmotion.same_screen = True;
  XSendEvent(dpy, w, True, PointerMotionMask, &m);
  XFlush(dpy);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames see it
  for (int type : {ButtonPress, ButtonRelease}) {
    XEvent e{};
    e.type = type;
    e.xbutton.window = w;
    e.xbutton.root = DefaultRootWindow(dpy);
    e.xbutton.x = x;
    e.xbutton.y = y;
    e.xbutton.button = Button1;
    e.xbutton.same_screen = True;
    if (type == ButtonRelease) e.xbutton.state = Button1Mask;
    XSendEvent(dpy, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
    XFlush(dpy);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

void SendDeleteWindow(Display* dpy, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, w, False, NoEventMask, &e);
  XFlush(dpy);
}
}  // namespace

TEST(RealProgram, OpensItsBlackWindowAndEndsCleanlyOnACloseRequest) {
  PrivateDisplay own;
  if (!own.Name().empty()) setenv("DISPLAY", own.Name().c_str(), 1);
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) GTEST_SKIP() << "no display";
  // Other tests open and close windows on the same display while the tree
  // is searched: a window gone in between is no reason to end the test.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  // The window's close message, the main menu's "Ende" clicked with the
  // pointer, and SIGTERM from the system.
  enum How { CloseMessage, EndeClicked, Sigterm };
  struct Case {
    const char* how;
    How way;
  };
  for (Case c : {Case{"close message", CloseMessage}, {"Ende", EndeClicked},
                 {"SIGTERM", Sigterm}}) {
    SCOPED_TRACE(c.how);
    fs::path dir = fs::temp_directory_path() / ("skat_real_program_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The generated pictures and tables; the settings files start afresh.
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(SKAT_GAME_DIR) / "data"))
      if (e.is_directory() || e.path().extension() == ".zsd")
        fs::create_symlink(e.path(), dir / "data" / e.path().filename());
    pid_t pid = StartProgram(dir);
    ASSERT_GT(pid, 0);
    // A failed assertion leaves the test early: the program must not stay
    // behind (it holds the test's output open).
    struct KillOnExit {
      pid_t pid;
      ~KillOnExit() {
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
          kill(pid, SIGKILL);
          waitpid(pid, nullptr, 0);
        }
      }
    } reaper{pid};

    Window w = 0;
    XWindowAttributes attr{};
    int exitCode = -1;
    for (int i = 0; i < 6000; ++i) {  // up to a minute on a busy machine
      w = FindWindowNamed(dpy, DefaultRootWindow(dpy), "Skat", pid);
      if (w && XGetWindowAttributes(dpy, w, &attr) && attr.map_state == IsViewable) break;
      w = 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(w, 0u) << "no window";
    EXPECT_EQ(attr.height, 483);
    // The start-up has run once the settings file is written back.
    for (int i = 0; i < 6000 && !fs::exists(dir / "data/options2.dat"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(dir / "data/options2.dat"));

    if (c.way != Sigterm) {
      // The main menu comes up in a window made 4:3 by its height: its
      // captions are the toolkit's green text.
      std::vector<unsigned char> rgb;
      int green = 0;
      for (int i = 0; i < 500 && green < 200; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!XGetWindowAttributes(dpy, w, &attr)) continue;
        XImage* img = XGetImage(dpy, w, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
        if (!img) continue;
        rgb.clear();
        green = 0;
        for (int y = 0; y < attr.height; ++y)
          for (int x = 0; x < attr.width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            unsigned char r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            rgb.insert(rgb.end(), {r, g, b});
            if (g > 150 && r < 100 && b < 100) ++green;
          }
        XDestroyImage(img);
      }
      EXPECT_GE(green, 200) << "no menu drawn";
      // The first run's window size: 640 x 480.
      EXPECT_EQ(attr.width, 640);
      EXPECT_EQ(attr.height, 480);
      if (c.way == CloseMessage) {
        fs::create_directories(fs::path(SKAT_BINARY_DIR) / "screenshots");
        SavePng((fs::path(SKAT_BINARY_DIR) / "screenshots/program_window.png").string(),
                attr.width, attr.height, rgb);
        SendDeleteWindow(dpy, w);
      } else {
        // "Ende" lies at (300, 430) on the virtual screen, 200 x 40; the
        // 807 x 607 screen fills the window. On a loaded machine no frame
        // may have seen the pointer arrive before the press: the click is
        // repeated until the program ends.
        for (int attempt = 0; attempt < 6 && exitCode == -1; ++attempt) {
          ClickAt(dpy, w, 400 * attr.width / 807, 450 * attr.height / 607);
          exitCode = PollExit(pid, 10);
        }
      }
    } else {
      kill(pid, SIGTERM);
    }
    EXPECT_EQ(exitCode != -1 ? exitCode : WaitForExit(pid, 60), 0);
    EXPECT_TRUE(fs::exists(dir / "data/options.dat"));
    EXPECT_FALSE(fs::exists(dir / "errors.txt"));
    fs::remove_all(dir);
  }
  XCloseDisplay(dpy);
}
