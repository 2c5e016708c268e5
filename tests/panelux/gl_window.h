// A hidden SDL window with an OpenGL context for the tests that draw, and
// the view's projection for the toolkit's planes.
#pragma once

#include <SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>
#include <string>
#include <vector>

class TestGLWindow {
public:
  TestGLWindow(int w = 640, int h = 480);
  ~TestGLWindow();
  bool ok() const { return ctx_ != nullptr; }
  int width() const { return w_; }
  int height() const { return h_; }
  // The perspective the toolkit's painter is placed for, black background.
  void SetupToolkitView();
  // Pixels of the back buffer, RGB, top row first.
  std::vector<std::uint8_t> Read();
  // For looking at a frame: writes it as a PPM file.
  void SavePpm(const std::string& path);

private:
  int w_, h_;
  SDL_Window* win_ = nullptr;
  SDL_GLContext ctx_ = nullptr;
};
