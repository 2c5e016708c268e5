// The real program under the test display: it opens its borderless 645 x 483
// window titled "Skat" (saved to build/screenshots/ for looking at), and a
// close request ends it with code 0.
#include <gtest/gtest.h>
// After gtest: Xlib defines macros (None, Bool) that gtest's names collide with.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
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

namespace fs = std::filesystem;

namespace {
Window FindWindowNamed(Display* dpy, Window w, const std::string& name) {
  char* n = nullptr;
  if (XFetchName(dpy, w, &n) && n) {
    bool hit = name == n;
    XFree(n);
    if (hit) return w;
  }
  Window root, parent, *kids = nullptr;
  unsigned count = 0;
  if (!XQueryTree(dpy, w, &root, &parent, &kids, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) found = FindWindowNamed(dpy, kids[i], name);
  if (kids) XFree(kids);
  return found;
}

// RGB rows, top first, written as a PNG for looking at.
void SavePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y)
    png_write_row(png, const_cast<png_bytep>(&rgb[static_cast<std::size_t>(y) * w * 3]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// The program's output goes to a file in its folder, so that it never holds
// the test runner's pipes open.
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
int WaitForExit(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 100; ++i) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// Whatever way the test leaves, the program does not outlive it.
struct ChildGuard {
  pid_t pid;
  bool ended = false;
  ~ChildGuard() {
    if (ended || pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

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
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) GTEST_SKIP() << "no display";
  struct Case {
    const char* how;
    bool viaWindow;  // the window's close message, else SIGTERM from the system
  };
  for (Case c : {Case{"close message", true}, {"SIGTERM", false}}) {
    SCOPED_TRACE(c.how);
    fs::path dir = fs::temp_directory_path() / ("skat_real_program_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The generated pictures, sounds and texts, linked one by one, so that
    // the settings the program writes stay in the test's own folder.
    const fs::path gameData = fs::path(SKAT_GAME_DIR) / "data";
    if (fs::is_directory(gameData))
      for (const auto& e : fs::directory_iterator(gameData)) {
        const std::string name = e.path().filename().string();
        if (name.find("options") == 0 || name.find("proto") == 0 || name == "hs.dat") continue;
        fs::create_symlink(e.path(), dir / "data" / name);
      }
    pid_t pid = StartProgram(dir);
    ASSERT_GT(pid, 0);
    ChildGuard guard{pid};

    Window w = 0;
    XWindowAttributes attr{};
    for (int i = 0; i < 6000; ++i) {  // up to a minute on a busy machine
      w = FindWindowNamed(dpy, DefaultRootWindow(dpy), "Skat");
      if (w && XGetWindowAttributes(dpy, w, &attr) && attr.map_state == IsViewable) break;
      w = 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(w, 0u) << "no window";
    EXPECT_EQ(attr.width, 645);
    EXPECT_EQ(attr.height, 483);
    // The start-up has run once the settings file is written back.
    for (int i = 0; i < 6000 && !fs::exists(dir / "data/options2.dat"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(dir / "data/options2.dat"));

    if (c.viaWindow) {
      XImage* img = XGetImage(dpy, w, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
      ASSERT_NE(img, nullptr);
      std::vector<unsigned char> rgb;
      for (int y = 0; y < attr.height; ++y)
        for (int x = 0; x < attr.width; ++x) {
          unsigned long p = XGetPixel(img, x, y);
          unsigned char r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
          rgb.insert(rgb.end(), {r, g, b});
        }
      XDestroyImage(img);
      fs::create_directories(fs::path(SKAT_BINARY_DIR) / "screenshots");
      SavePng((fs::path(SKAT_BINARY_DIR) / "screenshots/program_window.png").string(), attr.width,
              attr.height, rgb);
      SendDeleteWindow(dpy, w);
    } else {
      kill(pid, SIGTERM);
    }
    EXPECT_EQ(WaitForExit(pid, 60), 0);
    guard.ended = true;
    EXPECT_TRUE(fs::exists(dir / "data/options.dat"));
    EXPECT_FALSE(fs::exists(dir / "errors.txt"));
    fs::remove_all(dir);
  }
  XCloseDisplay(dpy);
}
