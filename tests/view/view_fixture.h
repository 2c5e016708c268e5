// The platform's real window with the view's rendering context on it, for
// the tests that draw frames, and a look at what they drew.
#pragma once

#include "png_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "panelux/Panelux.h"

struct Rgb8 {
  int r, g, b;
};

class ViewGL : public ::testing::Test {
protected:
  static constexpr int kWidth = 640, kHeight = 480;
  void SetUp() override;
  void TearDown() override;
  // The pixel at window position (x, y), y counted from the top, read from
  // the buffer the last frame drew into.
  Rgb8 Pixel(int x, int y);
  // The whole window, RGB rows, top row first.
  std::vector<std::uint8_t> ReadWindow();
  // Writes the window to build/screenshots/<name>.png.
  void SaveScreenshot(const std::string& name);
  // A shuffled deck dealt to the table: ten cards a hand, the own hand
  // sorted for Grand, two in the skat, the deck pile empty.
  static void DealTable(int seed);
  // A texture of one colour under a name of the view's own, not the skin's.
  static unsigned SolidTexture(unsigned name, std::uint8_t r, std::uint8_t g, std::uint8_t b);

  std::unique_ptr<TPLXApplication> form;
};


