/*
 * Fills the lookup tables for bids, ranks, card points and names, and answers rule questions about
 * tricks, legal cards and game value. InitGameTables has to run before the tables are read;
 * SetRankTables then adapts the ranks to a game type. The routines ending in In work from their
 * arguments, apart from HandPoints' table of card points, while the forms without that ending pass
 * in Game, GameRecord, TrickCards or CurrentTrick. Following suit rests on LedSuitCode, which
 * turns the led card into a suit or the trump code. The protocol file is one shared handle, opened
 * at the end of InitGameTables.
 */
#include "engine/rules.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/cardlist.h"
#include "engine/hooks.h"
#include "engine/unitgame.h"
#include "shell/paths.h"

TSkatTables SkatTables;
CheckedArray<std::int32_t, 1, 20> GameBaseValues;
CheckedArray<std::string, 0, 30> GameNames;
CheckedArray<std::string, 1, 30> ValueNames;
CheckedArray<std::string, 0, 19> DoublingNames;
CheckedArray<std::string, 0, 5> LevelNames;
std::FILE* ProtocolFile = nullptr;

// --- Protocol file ----------------------------------------------------------------

void OpenProtocolFile(const std::string& path) {
  // Closing first keeps a second call from leaking the earlier handle. If the open then fails,
  // ProtocolFile stays null and WriteProtocol does nothing.
  CloseProtocolFile();
  ProtocolFile = std::fopen(path.c_str(), "wb");
  if (!ProtocolFile)
    throw std::system_error(errno, std::generic_category(),
                            "Cannot create " + path);
}

void CloseProtocolFile() {
  if (ProtocolFile) std::fclose(ProtocolFile);
  ProtocolFile = nullptr;
}

void WriteProtocol(const std::string& bytes) {
  if (!ProtocolFile) return;
  std::fwrite(bytes.data(), 1, bytes.size(), ProtocolFile);
  // Flushed after each write, so the entries leave the program's buffer even if it later stops
  // without closing the file.
  std::fflush(ProtocolFile);
}

// --- Tables ------------------------------------------------------------------------

void BuildBidTable(int grandBase) {
  // Built at every deal: the table for the last Grand value is kept.
  static int builtFor = -1;
  static CheckedArray<std::int32_t, 1, 200> built;
  static std::int32_t builtCount = 0;
  auto& t = SkatTables;
  // A hit still restores the table, the count, NextBid and the Grand base value, so callers find
  // the same state as after a full build.
  if (grandBase == builtFor) {
    t.BidValues = built;
    t.BidCount = builtCount;
    t.NextBid = 0;
    GameBaseValues[gtGrand] = grandBase;
    return;
  }
  t.BidValues.fill(0);
  int n = 0;
  // 68 suit products from 18 to 216, then three fixed values and eight Grand multiples: 79
  // entries, well within the 200 slots.
  for (int j = 9; j <= 12; ++j)
    for (int k = 2; k <= 18; ++k) t.BidValues[++n] = j * k;
  t.BidValues[++n] = 23;
  t.BidValues[++n] = 35;
  t.BidValues[++n] = 46;
  for (int k = 1; k <= 8; ++k) t.BidValues[++n] = grandBase * k;

  for (int pass = 1; pass < n; ++pass)
    for (int i = 1; i < n; ++i)
      if (t.BidValues[i] > t.BidValues[i + 1]) std::swap(t.BidValues[i], t.BidValues[i + 1]);

  int m = 0;
  // Equal values are neighbours after the sort, so comparing with the last kept one removes
  // duplicates. With base 24, the value 24 comes from 12 * 2 and 24 * 1 and is kept once. m never
  // passes i, so no unread entry is overwritten.
  for (int i = 1; i <= n; ++i)
    if (m == 0 || t.BidValues[i] != t.BidValues[m]) t.BidValues[++m] = t.BidValues[i];
  // The slots behind the kept values still hold leftovers of the sorted list.
  for (int i = m + 1; i <= n; ++i) t.BidValues[i] = 0;
  t.BidCount = m;
  t.NextBid = 0;
  GameBaseValues[gtGrand] = grandBase;
  builtFor = grandBase;
  built = t.BidValues;
  builtCount = m;
}

void SetRankTables(int gameType) {
  static const int kPlain[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  static const int kRamsch[8] = {8, 7, 6, 5, 4, 3, 2, 1};
  // Indexed by Wert - 1, the lowest card having the highest number. The 10 (Wert 7) gets 5, which
  // puts it between the 9 with 6 and the Bube with 4.
  static const int kNull[8] = {8, 7, 6, 4, 3, 2, 5, 1};
  // Types other than suit, Grand and Ramsch all fall through to the Null order.
  const int* r = (IsSuitGame(gameType) || gameType == gtGrand) ? kPlain
                 : gameType == gtRamsch                       ? kRamsch
                                                              : kNull;
  for (int w = 1; w <= 8; ++w) SkatTables.CardRank[w] = r[w - 1];
  SetSortKeys(gameType);
}

void InitGameTables() {
  hook::ResetRuleTables();
  BuildBidTable(24);
  // In Wert order 7, 8, 9, Bube, Dame, König, 10, As: 30 points a suit, 120 in the deck.
  static const int kPoints[8] = {0, 0, 0, 2, 3, 4, 10, 11};
  for (int w = 1; w <= 8; ++w) {
    SkatTables.CardRank[w] = w;
    SkatTables.CardPoints[w] = kPoints[w - 1];
  }

  for (auto& s : GameNames) s.clear();
  GameNames[gtUeberreizt] = "Überreizt";
  GameNames[gtKreuz] = "Kreuz";
  GameNames[gtPik] = "Pik";
  GameNames[gtHerz] = "Herz";
  GameNames[gtKaro] = "Karo";
  GameNames[gtNull] = "Null";
  GameNames[gtGrand] = "Grand";
  GameNames[gtRamsch] = "Ramsch";

  for (auto& s : DoublingNames) s.clear();
  DoublingNames[0] = "Kontra";
  DoublingNames[1] = "Re";
  DoublingNames[2] = "Sup";
  DoublingNames[3] = "Hirsch";

  for (auto& s : ValueNames) s.clear();
  static const char* kValues[8] = {"7", "8", "9", "Bube", "Dame", "König", "10", "As"};
  for (int w = 1; w <= 8; ++w) ValueNames[w] = kValues[w - 1];

  // This also wipes the Grand value that BuildBidTable stored above, so it is set again below.
  // Types not listed here, Ramsch among them, keep 0.
  GameBaseValues.fill(0);
  GameBaseValues[gtKreuz] = 12;
  GameBaseValues[gtPik] = 11;
  GameBaseValues[gtHerz] = 10;
  GameBaseValues[gtKaro] = 9;
  GameBaseValues[gtGrand] = 24;
  GameBaseValues[gtNull] = 23;

  static const char* kLevels[6] = {"Normal", "Schneider", "Schneider angesagt",
                                   "Schwarz", "Schwarz angesagt", "Offen"};
  for (int l = 0; l <= 5; ++l) LevelNames[l] = kLevels[l];

  // Done last: if the file cannot be created and this throws, the tables are already complete.
  OpenProtocolFile(DataDir + "/protokoll.txt");
}

// --- Pure rules ---------------------------------------------------------------------

int TrickWinnerIn(const TCardList& trickBySeat, int firstSeat, int gameType) {
  CheckRange(firstSeat, 1, 3);
  int best = firstSeat;
  int s = NextSeat(firstSeat);
  if (TakesIn(trickBySeat.Cards[s], trickBySeat.Cards[best], gameType)) best = s;
  s = NextSeat(s);
  if (TakesIn(trickBySeat.Cards[s], trickBySeat.Cards[best], gameType)) best = s;
  return best;
}

namespace {
// A Bube counts as trump and not as its own suit: Herz Bube led in a Kreuz game calls for trumps.
int LedSuitCode(TCard led, int gameType) {
  return IsTrumpIn(led, gameType) ? SuitTrump : led.Farbe;
}
}  // namespace

void PlayableCardsIn(const TCardList& hand, TCard led, int gameType, TCardList& legal) {
  // legal may be hand itself.
  if (led.Wert != 0) {
    const int suit = LedSuitCode(led, gameType);
    bool follows = false;
    // The whole test runs before legal is written, since both names may refer to one list.
    for (int i = 1; i <= hand.Count && !follows; ++i)
      follows = CardInSuitCode(hand.Cards[i], suit, gameType);
    if (follows) {
      CopySuitIn(hand, suit, gameType, legal);
      return;
    }
  }
  legal = hand;
}

bool IsPlayableIn(const TCardList& hand, TCard card, TCard led, int gameType) {
  // Comes first, so a card not in the hand is refused even when nothing is led.
  if (!HasCard(hand, card)) return false;
  if (led.Wert == 0) return true;
  const int suit = LedSuitCode(led, gameType);
  if (CardInSuitCode(card, suit, gameType)) return true;
  // Another suit only when the hand holds none of the led one.
  for (int i = 1; i <= hand.Count; ++i)
    if (CardInSuitCode(hand.Cards[i], suit, gameType)) return false;
  return true;
}

// Trims its own copy, so the caller's hand stays as it was. Unlike PlayableCardsIn, it does not
// fall back to the whole hand when no card follows.
void FollowingCardsIn(TCardList hand, TCard led, int gameType, TCardList& list) {
  if (led.Wert != 0) KeepSuitIn(hand, LedSuitCode(led, gameType), gameType);
  list = hand;
}

// Counts the unbroken run from Kreuz Bube downwards that is all held (with) or all missing. Kreuz
// and Pik Bube without Herz Bube give 2 with; only Herz Bube gives 2 without.
int CountMatadors(const TCardList& hand, bool& with, int gameType) {
  with = HasCard(hand, TCard{WertBube, FarbeKreuz});
  int n = 0;
  bool unbroken = true;
  for (int f = FarbeKreuz; f <= FarbeKaro && unbroken; ++f) {
    if (HasCard(hand, TCard{WertBube, f}) == with)
      ++n;
    else
      unbroken = false;
  }
  // The run goes on into the trump suit only when all four Buben agree, so Grand ends at 4 and a
  // suit game at 11.
  if (!IsSuitGame(gameType) || !unbroken) return n;
  static const int kTrumpOrder[7] = {WertAs, Wert10, WertKoenig, WertDame, Wert9, Wert8, Wert7};
  for (int w : kTrumpOrder) {
    if (HasCard(hand, TCard{w, gameType}) != with) break;
    ++n;
  }
  return n;
}

// Matadors plus one for the game, one for Hand, and the level's share. With 2, Hand and Schneider
// angesagt: 2 + 1 + 1 + 2 = 6. The level cases do not add up; each holds its full share.
int GameMultiplierIn(const TCardList& hand, int gameType, bool isHand, TAnnounceLevel level) {
  bool with = false;
  int m = CountMatadors(hand, with, gameType) + 1;
  if (isHand) ++m;
  switch (level) {
    case alSchneider: m += 1; break;
    case alSchneiderAngesagt: m += 2; break;
    case alSchwarz: m += isHand ? 3 : 2; break;
    case alSchwarzAngesagt: m += 4; break;
    case alOffen: m += 5; break;
    default: break;
  }
  return m;
}

// Each Wert indexes CardPoints, so As, 10 and Bube give 11 + 10 + 2 = 23. An empty list gives 0.
int HandPoints(const TCardList& list) {
  int sum = 0;
  for (int i = 1; i <= list.Count; ++i) sum += SkatTables.CardPoints[list.Cards[i].Wert];
  return sum;
}

int PointSum(const TCardList& list) { return HandPoints(list); }

// --- The game's forms ------------------------------------------------------------------

int TrickWinner(int firstSeat) { return TrickWinnerIn(TrickCards, firstSeat, Game.GameType); }

int TrickWinner(const TCardList& trick, int firstSeat) {
  return TrickWinnerIn(trick, firstSeat, Game.GameType);
}

// CurrentTrick is in playing order, so slot 1 is the lead; TrickCards, used by TrickWinner, is by
// seat.
TCard LedCard() { return CurrentTrick.Count > 0 ? CurrentTrick.Cards[1] : TCard{}; }

void PlayableCards(TCardList hand, TCardList& legal) {
  PlayableCardsIn(hand, LedCard(), Game.GameType, legal);
}

void SeatPlayableCards(int seat, TCardList& legal) {
  PlayableCardsIn(Players[CheckRange(seat, 1, 3)], LedCard(), Game.GameType, legal);
}

void SeatFollowingCards(int seat, TCardList& list) {
  FollowingCardsIn(Players[CheckRange(seat, 1, 3)], LedCard(), Game.GameType, list);
}

// Takes the type from GameRecord, where the trick and card forms above use Game.GameType.
int GameMultiplier(const TCardList& hand) {
  return GameMultiplierIn(hand, GameRecord.GameType, GameRecord.Hand, GameRecord.Level);
}
