// The cost of the cards on the table: a table frame with all 32 cards laid
// out (hands, skat, trick) and one pick of the human's card, each measured
// over many rounds on the real window (run it under a display, e.g.
// xvfb-run with Mesa's software renderer).
#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/unitgame.h"
#include "panelux/Panelux.h"
#include "platform/window.h"
#include "shell/Unit1.h"
#include "shell/options.h"
#include "view/cards.h"
#include "view/glunit.h"

namespace {
double MsPer(int rounds, void (*f)()) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) f();
  const auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(t1 - t0).count() / rounds;
}
}  // namespace

int main() {
  if (!UseSdlBackend()) {
    std::printf("no display: nothing measured\n");
    return 0;
  }
  TWindowBackend& w = WindowBackend();
  if (!w.CreateWindow("cards bench", 0, 0, 640, 480, true)) return 1;
  w.Show();
  auto form = std::make_unique<TPLXApplication>();
  form->ScreenWidth = 1280;
  form->ScreenHeight = 1024;
  ViewForm = form.get();
  ResizeEnabled = true;
  InitGL(640, 480);

  GameState = gsTrickPlay;
  Game.GameType = gtGrand;
  FillDeck(Deck);
  for (int s = 1; s <= 3; ++s) {
    ClearCardList(Players[s]);
    for (int k = 1; k <= 10; ++k) AddCard(Players[s], Deck.List.Cards[(s - 1) * 10 + k]);
  }
  AddCard(Skat, Deck.List.Cards[31]);
  AddCard(Skat, Deck.List.Cards[32]);
  ClearCardList(Deck.List);
  TrickCards.Cards[1] = Players[1].Cards[10];
  Players[1].Count = 9;
  PointerX = 338;
  PointerY = 400;

  for (bool fan : {true, false}) {
    DisplayOptions.CardLayout = fan;
    MsPer(20, [] { RenderTableFrame(); });  // warm up
    const double frame = MsPer(200, [] { RenderTableFrame(); });
    const double pick = MsPer(200, [] { PickCard(); });
    std::printf("%s layout: table frame %.3f ms, pick %.3f ms (hovered %d)\n",
                fan ? "fan" : "flat", frame, pick, HoveredCard);
  }
  DoneGL();
  ViewForm = nullptr;
  return 0;
}
