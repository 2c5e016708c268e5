/*
 * Defines the hook table and the fallbacks that need engine code: without an installed hook,
 * discards, card choice and Bock/Ramsch triggers are handled here.
 */
#include "engine/hooks.h"

#include "engine/cardlist.h"
#include "engine/rules.h"
#include "engine/scoresheet.h"
#include "engine/unitgame.h"

TEngineHooks Hooks;

void ResetEngineHooks() { Hooks = TEngineHooks{}; }

namespace hook {
TCardList ChooseDiscard(int seat, bool hintOnly) {
  if (Hooks.ChooseDiscard) return Hooks.ChooseDiscard(seat, hintOnly);
  // Lay back the two cards last taken up.
  TCardList result;
  const TSpieler& s = Players[seat];
  // With 12 cards these are slots 11 and 12; the test below skips slots under 1 in shorter hands.
  for (int i = s.Count - 1; i <= s.Count; ++i)
    if (i >= 1) AddCard(result, s.Cards[i]);
  return result;
}
TCard FirstLegalCard(const TSpieler& player) {
  TCardList legal;
  SeatPlayableCards(player.SeatNo, legal);
  return legal.Count > 0 ? legal.Cards[1] : TCard{};
}
void CheckBockRamschTriggers() {
  if (Hooks.CheckBockRamschTriggers)
    Hooks.CheckBockRamschTriggers();
  else
    ::CheckBockRamschTriggers();
}
}  // namespace hook
