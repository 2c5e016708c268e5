// Between the bidding and the first trick: the skat is taken or left (Hand,
// Mit Rum, the pushing round of a Ramsch), two cards are laid away, the game
// and its announcement are declared, and the defenders may double.
#include "engine/unitgame.h"

#include "shell/options.h"

// When set, seat 3's discards are not moved on to the hidden skat place, and trick play no longer
// shuffles the other hands before a card leaves them.
bool ShowAllCards = false;

namespace {

// The card place of a seat's hand.
int HandPlace(int seat) { return seat; }

// A Wert of 0 marks a slot as holding no card. The skat has to be empty before two cards are laid
// away, so that they land in slots 1 and 2.
void ClearSkat() {
  Skat.Count = 0;
  Skat.Cards[1].Wert = 0;
  Skat.Cards[2].Wert = 0;
}

// Says a part of the declaration and pauses after it.
void SayDeclaration(int seat, const std::string& text) {
  hook::SaySpeech(seat, text, text, false);
  hook::WaitTurnDelay();
  hook::WaitTurnDelay();
  // With the sound off there is no voice to fill the time, so the text stands for a third delay.
  if (!DisplayOptions.SoundOn) hook::WaitTurnDelay();
}

// Accepts 0 to 4, 10 and 11. A Ramsch is refused, because it is never chosen here but set by
// Declare.
bool KnownGame(int t) { return IsSuitGame(t) || t == gtGrand || t == gtNull || t == gtUeberreizt; }

// Game-choice buttons: 3 "Kein Spiel", 4..7 the suits, 8 Grand, 9 Null.
int GameButton(int t) {
  // The suits 1 to 4 give the buttons 4 to 7. The result 0 means that no button gets the focus.
  if (IsSuitGame(t)) return 3 + t;
  if (t == gtGrand) return 8;
  if (t == gtNull) return 9;
  return 0;
}

// Announcement buttons 3..6 by level and back.
int AnnounceButton(int level) {
  // The levels alSchneider and alSchwarz are not announcements and have no button, so they give 0.
  switch (level) {
    case alNormal: return 3;
    case alSchneiderAngesagt: return 4;
    case alSchwarzAngesagt: return 5;
    case alOffen: return 6;
    default: return 0;
  }
}
// Indexed by button number minus 3, the reverse of AnnounceButton: button 5 is entry 2,
// alSchwarzAngesagt.
constexpr TAnnounceLevel kButtonLevel[4] = {alNormal, alSchneiderAngesagt, alSchwarzAngesagt,
                                            alOffen};

// "Kein Spiel": the deal goes to the evaluation as not played.
void NoGame(int d) {
  // The new state makes ChooseGame skip the announcement. DeclareStep 0 then matches none of the
  // later checks in Declare, so nothing is spoken and no trick play starts in that call.
  SetGameState(gsEvaluation);
  Players[d].PlannedGame = gtUeberreizt;
  Game.GameType = gtUeberreizt;
  GameRecord.GameType = gtUeberreizt;
  Game.Declarer = d;
  GameRecord.Declarer = d;
  DeclareStep = 0;
}

void HumanGameChoice(int d) {
  if (GrandHandTaken) return;  // already Grand
  const int bid = GameRecord.GameBid;
  // An open Null is worth 46, or 59 as a Hand game, and a higher bid cannot be reached with any
  // Null. With the skat taken, a bid of 46 still allows it and 48 does not.
  const bool nullEnabled = !((!GameRecord.Hand && bid > 46) || (GameRecord.Hand && bid > 59));
  const int focus = GameOptions.HintsOn && GameOptions.SuggestGame
                        ? GameButton(Players[d].PlannedGame) : 0;
  const int answer = hook::GameChoice(std::to_string(bid) + " sind gereizt", nullEnabled, focus);
  if (answer == 3) {
    NoGame(d);
  } else if (answer >= 4 && answer <= 7) {
    Players[d].PlannedGame = answer - 3;
  } else if (answer == 8) {
    Players[d].PlannedGame = gtGrand;
  } else if (answer == 9 && nullEnabled) {
    Players[d].PlannedGame = gtNull;
  }
  // Anything else (no click, a disabled button) keeps the planned game.
}

void HumanAnnouncement() {
  const int bid = GameRecord.GameBid;
  std::array<bool, 4> enabled{true, true, true, true};
  if (Game.GameType == gtNull) {
    // Schneider and Schwarz do not exist in a Null. A plain Null is worth 23, or 35 from the hand,
    // so above that bid only Offen remains: at 24 with the skat taken, button 3 is disabled and
    // button 6 stays enabled.
    enabled[1] = enabled[2] = false;
    if ((!GameRecord.Hand && bid > 23) || (GameRecord.Hand && bid > 35)) enabled[0] = false;
  }
  const int focus =
      GameOptions.HintsOn && GameOptions.SuggestGame ? AnnounceButton(GameRecord.Level) : 0;
  const int answer = hook::Announce(enabled, focus);
  // An answer outside 3 to 6, or a disabled button, leaves the level as it was.
  if (answer >= 3 && answer <= 6 && enabled[answer - 3]) GameRecord.Level = kButtonLevel[answer - 3];
}

// The game choice of step 1 for every game but a Ramsch.
void ChooseGame(int d) {
  // Each decision has one source: the human is asked, a remote seat's choice is waited for, and a
  // computer seat keeps its planned game. Choices not made remotely are sent out, first as
  // "Ansage" and then as "Ansage2". The waiting side reads them in the same order, so the two must
  // not be swapped.
  TSpieler& p = Players[d];
  p.BubbleText.clear();
  if (p.Kind == skHuman && !StopRequested()) {
    HumanGameChoice(d);
    // The game is kept in the seat, in Game and in GameRecord, and the three must agree. After
    // "Kein Spiel" this copies gtUeberreizt once more, which changes nothing.
    Game.GameType = p.PlannedGame;
    GameRecord.GameType = p.PlannedGame;
  }
  if (p.Kind == skRemote) {
    const TRemoteDecision r = hook::WaitRemoteDecision("Ansage");
    // A game number the rules do not know is not taken over.
    if (!StopRequested() && KnownGame(r.Number)) {
      if (r.Number == gtUeberreizt) {
        NoGame(d);  // the declarer's own machine ended the deal as "Kein Spiel"
      } else {
        p.PlannedGame = r.Number;
        Game.GameType = r.Number;
        GameRecord.GameType = r.Number;
      }
    }
  } else {
    hook::SendDecision(d, p.PlannedGame, false, "Ansage");
  }

  if (GameState != gsEvaluation) {
    // Once the skat has been taken, only a Null may still be announced higher. A computer seat
    // that passes this test keeps the level already in GameRecord.
    if ((!GameRecord.Hand && Game.GameType != gtNull) || StopRequested()) {
      GameRecord.Level = alNormal;
    } else if (p.Kind == skHuman) {
      HumanAnnouncement();
    }
  }

  // The Spitze needs the seven of trumps in the declarer's hand. A suit game's number is also its
  // suit code, so GameType can serve as the card's Farbe.
  if (!StopRequested() && IsSuitGame(Game.GameType) && GameOptions.MitSpitze &&
      HasCard(p, MakeCard(Wert7, Game.GameType)) && hook::AskSpitze(d, false))
    GameRecord.Spitze = 1;

  if (p.Kind == skRemote) {
    const TRemoteDecision r = hook::WaitRemoteDecision("Ansage2");
    // Levels travel as level + 1, so alOffen (5) is sent as 6 and read back as 5. A number outside
    // 1 to 6 leaves the level unchanged.
    if (!StopRequested() && r.Number >= 1 && r.Number <= 6)
      GameRecord.Level = static_cast<TAnnounceLevel>(r.Number - 1);
  } else {
    hook::SendDecision(d, GameRecord.Level + 1, false, "Ansage2");
  }
}

void StartTrickPlay(int d) {
  if (GameRecord.Spitze == 1) Game.SayAndWait("Spitze", "Spitze", d);
  // The rank tables are set for the final game before the three hands are sorted for it.
  SetRankTables(Game.GameType);
  for (int s = 1; s <= 3; ++s) SortHand(Players[s], Game.GameType);
  Players[d].BubbleText.clear();
  SetGameState(gsTrickPlay);
  // The first lead belongs to the listener as recorded at the deal, whoever became declarer.
  Game.ToPlay = ReizenStart.Hoeren;
  // TrickStep plays a card while this is 0 or more and lowers it each time: 2, 1 and 0 give three
  // cards, and -1 completes the trick.
  Game.CardsToCome = 2;
  // TrickCards has one fixed slot per seat, so its Count is 3 even while the slots are empty.
  // CurrentTrick instead starts empty and grows card by card.
  TrickCards.Count = 3;
  for (int k = 1; k <= 3; ++k) TrickCards.Cards[k].Wert = 0;
  ClearCardList(CurrentTrick);
  // Without KontraAfterAnnounce the round is held by trick play after the first trick.
  if (GameOptions.KontraRe && GameOptions.KontraAfterAnnounce) Game.KontraRound();
}

// The pushing round is over: the Ramsch proper starts with seat 3 as the
// recorded declarer.
void StartRamschPlay() {
  // Raises the count from 2 to 3, so that neither pushing check in Declare applies to the
  // following calls.
  GameRecord.SkatPasses += 1;
  Game.Declarer = 3;
  GameRecord.Declarer = 3;
  Players[3].PlannedGame = gtRamsch;
  Game.GameType = gtRamsch;
  GameRecord.GameType = gtRamsch;
  // A seat that pushed the skat on has left Hand set. Clearing it keeps "Hand" from being
  // announced for the Ramsch.
  GameRecord.Hand = false;
  GameRecord.Level = alNormal;
}

// Shows the skat face up on the table before it goes into the hand.
void TakeSkatMitRum(int d) {
  hook::QueueCardMove(cpSkat, 1, cpTrick, 1, false, false);
  hook::QueueCardMove(cpSkat, 2, cpTrick, 2, false, false);
  hook::PlayCardMoves();
  // TrickCards only holds the two cards while they are shown. They go on to hand slots 11 and 12,
  // behind the ten dealt cards, and the table slots are emptied again.
  TrickCards.Cards[1] = Skat.Cards[1];
  TrickCards.Cards[2] = Skat.Cards[2];
  ClearSkat();
  GameRecord.Rum = true;
  Game.SayAndWait("Rum", "Rum", d);
  hook::WaitOneSecond();
  for (int i = 0; i < 3; ++i) hook::WaitTurnDelay();
  hook::QueueCardMove(cpTrick, 1, HandPlace(d), 11, false, false);
  hook::QueueCardMove(cpTrick, 2, HandPlace(d), 12, false, false);
  hook::PlayCardMoves();
  AddCard(Players[d], TrickCards.Cards[1]);
  AddCard(Players[d], TrickCards.Cards[2]);
  TrickCards.Cards[1].Wert = 0;
  TrickCards.Cards[2].Wert = 0;
}

void TakeSkat(int d) {
  // Only seat 3 sees its new cards in the move; for the other seats it is concealed.
  const bool concealed = d != 3;
  hook::QueueCardMove(cpSkat, 1, HandPlace(d), 11, concealed, false);
  hook::QueueCardMove(cpSkat, 2, HandPlace(d), 12, concealed, false);
  hook::PlayCardMoves();
  AddCard(Players[d], Skat.Cards[1]);
  AddCard(Players[d], Skat.Cards[2]);
  ClearSkat();
}

}  // namespace

// Only a Bube in a pushing round is ever held back, and only while PushJacksAllowed is off.
bool MayLayAway(const TCard& card) {
  return !(card.Wert == WertBube && GameRecord.Schieben && !GameOptions.PushJacksAllowed);
}

bool IsLegalDiscard(const TCardList& hand, const TCardList& discard) {
  if (discard.Count != 2) return false;
  const TCard a = discard.Cards[1];
  const TCard b = discard.Cards[2];
  // The same card named twice would pass the hand check below both times, although the hand holds
  // it once.
  if (a == b) return false;
  for (const TCard& c : {a, b})
    if (c.Wert < 1 || c.Wert > 8 || c.Farbe < 1 || c.Farbe > 4 || !HasCard(hand, c) ||
        !MayLayAway(c))
      return false;
  return true;
}

// Runs in up to two calls. The first asks about the skat; if a seat that is not human takes it,
// the state stays and the second call, seeing SkatPhase 1, moves on to the laying away. A human
// goes there at once. Leaving the skat leads straight to the declaration.
void TGame::SkatStep() {
  for (int s = 1; s <= 3; ++s) Players[s].BubbleText.clear();
  if (SkatPhase == 1) {
    SkatPhase = 0;
    SetGameState(gsDruecken);
    return;
  }
  SkatPhase = 1;
  SetRankTables(GameType);
  if (GrandHandTaken) return;

  const int d = Declarer;
  if (hook::AskTakeSkat(d, false)) {
    if (GameOptions.MitRum && !GameRecord.Ramsch && hook::AskMitRum(d, false))
      TakeSkatMitRum(d);
    else
      TakeSkat(d);
    if (Players[d].Kind == skHuman) SetGameState(gsDruecken);
    GameRecord.Hand = false;
    return;
  }

  if (GameRecord.Schieben) {
    SayAndWait("Schiebt", "Schiebt", d);
    // Only a seat that leaves the skat untouched counts as a push and may announce Jungfrau.
    GameRecord.Pushes += 1;
    if (GameOptions.JungfrauAllowed && hook::AskJungfrau(d, false)) {
      SayAndWait("Jungfrau angesagt", "Jungfrau angesagt", d);
      GameRecord.JungfrauSaid[d] = true;
    }
  }
  GameRecord.Hand = true;
  DeclareStep = 0;
  SetGameState(gsDeclaration);
}

void TGame::DrueckenStep() {
  const int d = Declarer;
  TSpieler& p = Players[d];
  const TCardList discard = hook::ChooseDiscard(d, false);
  // A discard that is not two cards of this hand is never applied; the
  // step is asked again.
  if (!IsLegalDiscard(p, discard)) return;

  if (d != 3) {
    // Both places are looked up before any card is removed, since the moves refer to the full
    // hand.
    const int i1 = IndexOfCard(p, discard.Cards[1]);
    const int i2 = IndexOfCard(p, discard.Cards[2]);
    hook::QueueCardMove(HandPlace(d), i1, cpSkat, 1, true, false);
    hook::QueueCardMove(HandPlace(d), i2, cpSkat, 2, true, false);
    for (int i = 1; i <= p.Count; ++i) {
      if (i == i1 || i == i2) continue;
      // A card moves down one place for each discard in front of it. With discards at 3 and 7, the
      // card at 5 goes to 4 and the one at 9 to 7.
      const int to = i - (i > i1 ? 1 : 0) - (i > i2 ? 1 : 0);
      hook::QueueCardMove(HandPlace(d), i, HandPlace(d), to, true, false);
    }
    hook::PlayCardMoves();
  }
  for (int k = 1; k <= 2; ++k) {
    RemoveCard(p, discard.Cards[k]);
    AddCard(Skat, discard.Cards[k]);
  }
  if (d == 3 && !ShowAllCards) {
    hook::QueueCardMove(cpSkat, 1, cpSkatHidden, 1, false, true);
    hook::QueueCardMove(cpSkat, 2, cpSkatHidden, 2, false, true);
    hook::PlayCardMoves();
  }
  // After a requested stop the declaration is not begun.
  if (!StopRequested()) {
    DeclareStep = 0;
    SetGameState(gsDeclaration);
  }
}

void TGame::PassSkatOn() {
  // Resetting SkatPhase makes SkatStep ask the next seat about the skat instead of going on to the
  // laying away.
  SkatPhase = 0;
  GameRecord.SkatPasses += 1;
  SetGameState(gsSkatPhase);
  Declarer = NextSeat(Declarer);
  GameRecord.Declarer = Declarer;
}

// Called once per step while the state is gsDeclaration. DeclareStep 1 names the game, 4 says
// "Hand", 6 says the level and 8 starts play; the numbers between are pauses. A part with nothing
// to say adds 2 and falls through: without Hand or announcement the fourth call goes from 4 to 6
// to 8 and starts play at once.
void TGame::Declare() {
  // Three seats handle the skat in turn. SkatPasses is 0 and 1 when the first two are done, which
  // passes it on, and 2 after the third, which starts the Ramsch.
  if (GameRecord.Schieben && GameRecord.SkatPasses < 2) {
    PassSkatOn();
    return;
  }
  if (GameRecord.Schieben && GameRecord.SkatPasses == 2) StartRamschPlay();

  DeclareStep += 1;
  int d = Declarer;
  if (DeclareStep == 1) {
    if (GameRecord.Ramsch) {
      GameType = gtRamsch;
      GameRecord.GameType = gtRamsch;
      Declarer = 3;
      d = 3;
      Players[3].PlannedGame = gtRamsch;
      GameRecord.Level = alNormal;
    } else {
      ChooseGame(d);
    }
    // The second test is needed because "Kein Spiel" has set DeclareStep back to 0, and then no
    // game is named.
    if (DeclareStep == 1) SayDeclaration(d, GameNames[Players[d].PlannedGame]);
  }
  if (DeclareStep == 4) {
    if (GameRecord.Hand)
      SayDeclaration(d, "Hand");
    else
      DeclareStep += 2;
  }
  if (DeclareStep == 6) {
    switch (GameRecord.Level) {
      case alSchneiderAngesagt: SayDeclaration(d, "Schneider"); break;
      case alSchwarzAngesagt: SayDeclaration(d, "Schwarz"); break;
      case alOffen: SayDeclaration(d, "Offen"); break;
      default: DeclareStep += 2; break;
    }
  }
  if (DeclareStep >= 8) StartTrickPlay(d);
}

// The defenders are asked in turn, beginning after the declarer; with declarer 2 these are seats 3
// and 1, and reaching 2 ends the round. A Kontra makes the level 1. If higher levels are allowed,
// the declarer may answer with 2, and with KontraLevel3 on the same defender may go to 3 and the
// declarer to 4. A declarer who declines ends it.
void TGame::KontraRound() {
  int i = NextSeat(Declarer);
  bool stopFlag = false;
  const bool level2 = GameOptions.KontraLevel2;
  const bool level3 = GameOptions.KontraLevel3;
  do {
    if (hook::AskDoubling(i, false)) {
      GameRecord.KontraLevel += 1;
      // The level has just been raised, so level 1 takes the first name, at index 0.
      const std::string& said = DoublingNames[GameRecord.KontraLevel - 1];
      SayAndWait(said, said, i);
      if (level2 || level3) {
        if (hook::AskDoubling(Declarer, false)) {
          GameRecord.KontraLevel += 1;
          const std::string& answer = DoublingNames[GameRecord.KontraLevel - 1];
          SayAndWait(answer, answer, Declarer);
        } else {
          i = NextSeat(i);
          stopFlag = true;
        }
      }
    } else {
      i = NextSeat(i);
    }
  } while (!(GameRecord.KontraLevel >= 4 || i == Declarer ||
             (GameRecord.KontraLevel >= 2 && !level3) ||
             (GameRecord.KontraLevel == 1 && !level2 && !level3) || stopFlag));
}
