/*
 * Gives each drawing test a fresh form and GL context on one platform window, which is created
 * once and then reused. SetUp publishes the form through ViewForm before starting GL, and TearDown
 * undoes this in reverse. A test draws a frame in between and reads it back from the back buffer,
 * with rows turned over so that y counts from the top.
 */
#include "view_fixture.h"

#include <GL/gl.h>

#include <cstdio>
#include <filesystem>

#include "engine/unitgame.h"
#include "platform/rtl.h"
#include "platform/window.h"
#include "view/glunit.h"

void ViewGL::SetUp() {
  if (!UseSdlBackend()) GTEST_SKIP() << "no display";
  TWindowBackend& w = WindowBackend();
  if (!w.HasWindow()) {
    ASSERT_TRUE(w.CreateWindow("view test", 0, 0, kWidth, kHeight, true));
  }
  w.SetBounds(0, 0, kWidth, kHeight);
  w.Show();
  form = std::make_unique<TPLXApplication>();
  form->ScreenWidth = 1280;
  form->ScreenHeight = 1024;
  ViewForm = form.get();
  ResizeEnabled = true;
  // Names from the previous context mean nothing in the new one.
  TableTexture = 0;
  FontTexture = 0;
  InitGL(kWidth, kHeight);
}

void ViewGL::TearDown() {
  DoneGL();
  // The global pointer is cleared before form.reset(), so it never refers to a deleted form.
  ViewForm = nullptr;
  ResizeEnabled = false;
  ShowFps = false;
  ResetViewCalls();
  form.reset();
}

std::vector<std::uint8_t> ViewGL::ReadWindow() {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The frame routines swap; the swap copies, so the back buffer still
  // holds the frame.
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  std::vector<std::uint8_t> top(px.size());
  const std::size_t row = static_cast<std::size_t>(kWidth) * 3;
  // GL returns the bottom row first, so row 0 is copied from row 479.
  for (int y = 0; y < kHeight; ++y)
    std::copy_n(&px[static_cast<std::size_t>(kHeight - 1 - y) * row], row, &top[y * row]);
  return top;
}

Rgb8 ViewGL::Pixel(int x, int y) {
  std::uint8_t p[3] = {0, 0, 0};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
  return {p[0], p[1], p[2]};
}

void ViewGL::SaveScreenshot(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(SKAT_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  SavePng((dir / (name + ".png")).string(), kWidth, kHeight, ReadWindow());
}

unsigned ViewGL::SolidTexture(unsigned name, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> px;
  for (int i = 0; i < 16; ++i) px.insert(px.end(), {r, g, b});
  glBindTexture(GL_TEXTURE_2D, name);
  // The default minifying filter needs mipmaps, and with only level 0 loaded the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 4, 4, 0, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  return name;
}

void ViewGL::DealTable(int seed) {
  FillDeck(Deck);
  SeedRandom(seed);
  ShuffleCards(Deck.List);
  for (int s = 1; s <= 3; ++s) {
    ClearCardList(Players[s]);
    // Cards count from 1: seat 2 gets cards 11 to 20, and 31 and 32 remain for the skat.
    for (int k = 0; k < 10; ++k) AddCard(Players[s], Deck.List.Cards[(s - 1) * 10 + k + 1]);
  }
  SetSortKeys(gtGrand);
  SortHand(Players[3], gtGrand);
  ClearCardList(Skat);
  AddCard(Skat, Deck.List.Cards[31]);
  AddCard(Skat, Deck.List.Cards[32]);
  ClearCardList(Deck.List);
}
