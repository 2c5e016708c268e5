/*
 * Opens a hidden, double-buffered OpenGL window, sets the fixed-function state for drawing flat
 * textured planes, and copies the back buffer out for pixel checks or a picture file. A failed
 * step in the constructor leaves the context null, so callers check ok() before any drawing or
 * reading.
 */
#include "gl_window.h"

#include <algorithm>
#include <cstdio>

TestGLWindow::TestGLWindow(int w, int h) : w_(w), h_(h) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
  // SDL applies these attributes to windows created later, so they come before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
  win_ = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!win_) return;
  ctx_ = SDL_GL_CreateContext(win_);
  if (ctx_) SDL_GL_MakeCurrent(win_, ctx_);
}

TestGLWindow::~TestGLWindow() {
  if (ctx_) SDL_GL_DeleteContext(ctx_);
  if (win_) SDL_DestroyWindow(win_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void TestGLWindow::SetupToolkitView() {
  glViewport(0, 0, w_, h_);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double aspect = 4.0 / 3.0;
  // gluPerspective takes the vertical angle: 47 / (4 / 3) = 35.25 degrees.
  gluPerspective(47.0 / aspect, aspect, 1, 50);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Read() counts on rows without padding; with the default alignment of 4, a width of 642 would
  // give rows of 1928 bytes instead of 1926.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_TEXTURE_2D);
}

std::vector<std::uint8_t> TestGLWindow::Read() {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w_) * h_ * 3);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w_, h_, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  std::vector<std::uint8_t> top(px.size());
  // OpenGL delivers the bottom row first, so row 0 comes from row h_ - 1.
  for (int y = 0; y < h_; ++y)
    std::copy_n(&px[static_cast<std::size_t>(h_ - 1 - y) * w_ * 3], w_ * 3,
                &top[static_cast<std::size_t>(y) * w_ * 3]);
  return top;
}

void TestGLWindow::SavePpm(const std::string& path) {
  std::vector<std::uint8_t> px = Read();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", w_, h_);
  std::fwrite(px.data(), 1, px.size(), f);
  std::fclose(f);
}
