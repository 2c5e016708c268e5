// Series and deal: starting a series, preparing every deal, dealing.
#include "engine/unitgame.h"

#include "shell/options.h"

// Wraps by subtracting 3, so dealer 2 gives seats 3, 1, 2 for k = 1, 2, 3, and k = 3 is the
// dealer. The dealer comes from Reizen.Geben, not from DealerSeat.
int SeatFromDealer(int k) {
  int s = Reizen.Geben + k;
  while (s > 3) s -= 3;
  return s;
}

// Each card becomes two characters, Farbe before Wert, both raised by 100: Farbe 1 and Wert 8 give
// codes 101 and 108, well below the separator '|' (124). A full deck makes 2 + 64 + 3 = 69
// characters.
std::string DeckMessageText(const TCardList& deck, int dealerNetId) {
  std::string text = "k|";
  for (int i = 1; i <= deck.Count; ++i) {
    text += static_cast<char>(deck.Cards[i].Farbe + 100);
    text += static_cast<char>(deck.Cards[i].Wert + 100);
  }
  text += '|';
  text += static_cast<char>(dealerNetId + 100);
  text += '|';
  return text;
}

void NewSeries() {
  RoundQueue.clear();
  // Settings come first: the options file, the rules snapshot and the choice of the first dealer
  // below follow them.
  hook::ApplySettings(false);
  if (!NetworkActive) hook::WriteOptions();
  hook::SnapshotSeriesRules();
  ScoreList.RowCount = 0;
  // NewRow copies the totals of the row before, so the first game starts from these zeros.
  ScoreList.Rows.assign(1, TScoreRow{});  // row 0 stays zero
  const bool guest = NetworkActive && !hook::NetIsHost();
  if (!guest) {
    const int first = GameOptions.FirstDealer;
    if (first >= 1 && first <= 3) {
      DealerSeat = first;
    } else {
      // The sum runs from 0.5 to just below 3.5, which gives each seat a third of the range. The
      // clamp catches 0.5 being rounded down to 0.
      int d = static_cast<int>(Round(Random() * 3 + 0.5));
      DealerSeat = d < 1 ? 1 : d > 3 ? 3 : d;
    }
  }
  PrepareDeal();
}

void PrepareDeal() {
  hook::ClearCardMoves();
  BuildBidTable(GameOptions.GrandCounts20 ? 20 : 24);
  for (int s = 1; s <= 3; ++s) Players[s].SeatNo = s;

  hook::ResetSpeechState();
  for (int s = 1; s <= 3; ++s) hook::SaySecondLine(s, "", "");
  for (int s = 1; s <= 3; ++s) hook::SaySpeech(s, "", "", false);

  Game.GameType = gtUeberreizt;
  GameRecord.Level = alNormal;
  GameRecord.Ramsch = false;
  GameRecord.Rum = false;
  GameRecord.Schieben = false;
  GameRecord.SkatPasses = 0;
  GameRecord.DeclarerPoints = 0;
  GameRecord.DefenderPoints = 0;
  GameRecord.Bock = false;
  for (int s = 1; s <= 3; ++s) {
    // Starts true for every seat; the evaluation reads it for Schwarz, Jungfrau and Durchmarsch.
    GameRecord.NoTrick[s] = true;
    GameRecord.JungfrauSaid[s] = false;
    TrickCards.Cards[s].Wert = 0;
    ClearCardList(SeatTricks[s]);
    ClearCardList(Players[s]);
  }
  GameRecord.Pushes = 0;
  GameRecord.JungfrauLoser = 0;
  GameRecord.KontraLevel = 0;
  GameRecord.SpitzeFailed = false;
  GameRecord.Spitze = 0;
  DeclareStep = 0;
  GrandHandTaken = false;
  EarlyLoss = false;
  ClearCardList(DeclarerTricks);
  ClearCardList(DefenderTricks);
  ClearCardList(AllTricks);
  ClearCardList(CurrentTrick);
  ClearCardList(TrickCards);
  for (int s = 1; s <= 3; ++s) TrickCards.Cards[s] = TCard{0, 0};
  SetGameState(gsReset);
  SetGameState(gsReset);

  // Seats assigned by the network keep their kinds; otherwise all are computers, with seat 3 human
  // when HumanPlays is set.
  if (!NetSeatsAssigned) {
    for (int s = 1; s <= 3; ++s) Players[s].Kind = skComputer;
    if (HumanPlays) Players[3].Kind = skHuman;
  }

  // The host shuffles and sends the network deck before dealing, because DealCards takes its cards
  // from that deck.
  if (NetworkActive && hook::NetIsHost()) {
    if (TStapel* net = hook::NetDeck()) {
      FillDeck(*net);
      DeckHook(*net);
      ShuffleCards(net->List);
      hook::SendNetMessage(DeckMessageText(net->List, Players[DealerSeat].NetId));
    }
  }

  // Comes before DealCards, whose seat order is read from Reizen.Geben.
  Reizen.Start(DealerSeat);

  // A replay copies just the card-list part of each seat, so SeatNo and Kind set above survive.
  if (ReplayDeal) {
    for (int s = 1; s <= 3; ++s)
      static_cast<TCardList&>(Players[s]) = static_cast<const TCardList&>(DealtPlayers[s]);
    Skat = SkatCopy;
  } else {
    DealCards();
  }

  if (!StopRequested()) {
    // No game is chosen yet, so the hands are sorted as for Grand. The keys must be set before
    // SortHand reads them.
    SortGameType = gtGrand;
    SetSortKeys(gtGrand);
    for (int s = 1; s <= 3; ++s) SortHand(Players[s], gtGrand);
    SetGameState(gsDealing);
  }
  if (!StopRequested()) SetGameState(gsGameStart);
}

namespace {
enum { dealSingle = 1, dealFast = 2, dealNone = 3 };

// Deals `size` cards from the top of the deck (its slots left, left - 1,
// ...) into slots first..first-size+1 of the list at `place`; returns false
// when a stop skipped it. The deck's own cards stay where they are.
bool DealPacket(const TCardList& deck, int& left, TCardList& target, int place, int firstSlot,
                int size, bool concealed, int mode) {
  if (StopRequested()) return false;
  for (int k = 0; k < size; ++k) {
    const int slot = firstSlot - k;
    if (mode != dealNone) hook::QueueCardMove(cpDeck, left, place, slot, concealed, true);
    target.Cards[slot] = deck.Cards[left];  // an empty deck raises here
    --left;
  }
  // Here the counts follow each packet once its move has played. In the other modes DealCards
  // raises them together at the end; until then the cards lie in slots above Count.
  if (mode == dealSingle && !StopRequested()) {
    hook::PlayCardMoves();
    target.Count += size;
    Deck.List.Count -= size;
  }
  return true;
}
}  // namespace

void DealCards() {
  FillDeck(Deck);
  DeckHook(Deck);
  for (int s = 1; s <= 3; ++s) Players[s].Count = 0;
  Skat.Count = 0;
  // A network game replaces this order with the network deck, but the shuffle has still drawn its
  // random numbers.
  ShuffleCards(Deck.List);
  if (NetworkActive)
    if (TStapel* net = hook::NetDeck()) Deck.List = net->List;

  int left = Deck.List.Count;
  const int mode = DisplayOptions.Dealing;

  // Packets of 3, the skat's 2, then 4 and 3, each round in the seat order
  // after the dealer; the first card of a packet goes into its highest slot.
  struct Packet { int first, size; };
  // With dealer 1, seat 2 gets deck cards 32, 31, 30 in slots 3, 2, 1. Seats 3 and 1 follow, the
  // skat takes 23 and 22, and seat 2 goes on with 21 to 18 in slots 7 to 4.
  static const Packet kRounds[3] = {{3, 3}, {7, 4}, {10, 3}};
  for (int r = 0; r < 3; ++r) {
    for (int k = 1; k <= 3; ++k) {
      const int seat = SeatFromDealer(k);
      if (!DealPacket(Deck.List, left, Players[seat], seat, kRounds[r].first, kRounds[r].size,
                      seat != 3, mode))
        return;
    }
    if (r == 0 && !DealPacket(Deck.List, left, Skat, cpSkat, 2, 2, true, mode)) return;
  }

  if (mode != dealSingle && !StopRequested()) {
    if (mode == dealFast) hook::PlayCardMoves();
    // Three hands of 10 and the skat's 2 make up the 32 cards taken off the deck.
    for (int s = 1; s <= 3; ++s) Players[s].Count += 10;
    Deck.List.Count -= 32;
    Skat.Count += 2;
  }
}

void TGame::NextDeal() {
  PrepareDeal();
  if (!StopRequested()) EvaluateHands();
}

void TGame::EvaluateHands() {
  if (StopRequested()) return;
  for (int s = 3; s >= 1; --s) hook::EvaluateHand(Players[s]);
}
