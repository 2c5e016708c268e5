// The network game: the start of every game, the seats and their profiles,
// the rules, the deck, the exchanged decisions and the sync points.
#include "netw/Netw.h"

#include <algorithm>

#include "platform/ticks.h"
#include "shell/Unit1.h"

CheckedArray<TSpieler, 0, 3> NetworkSeats;
CheckedArray<TSeatSettings, 1, 3> NetSeatProfiles;
std::int32_t RemoteDecision = NoRemoteDecision;
std::int32_t SyncNo = 0;
CheckedArray<bool, 1, 4> SeatAtSync;
std::int32_t SyncLag = 0;
std::int32_t NetGameNo = 0;
CheckedArray<std::int32_t, 1, 3> SeatReachedSync;
bool NetDeckArrived = false;
TNetCalls NetCalls;

namespace {
// The sync message repeats while its sender waits; this often at most, so
// that a fast machine does not bury a slow one's queue under repeats.
constexpr std::uint64_t kSyncRepeatMs = 50;
constexpr int kSyncRepeatPasses = 64;

void Call(const std::function<void()>& f) {
  if (f) f();
}

// One pass of a network wait: the shell's frame step, or, without one,
// the session polled directly so that a wait can never spin idle.
void WaitStep() {
  if (NetCalls.MainLoopStep) {
    NetCalls.MainLoopStep();
  } else if (Network) {
    Network->Poll();
    ProcessNetMessages();
  }
}

int HumanSeats() { return std::clamp<int>(SkatNetwork.HumanCount, 0, 3); }

void ResetSeatsAtSync() {
  for (int s = 1; s <= 3; ++s) SeatAtSync[s] = true;
  for (int s = 1; s <= HumanSeats(); ++s) SeatAtSync[s] = false;
}

std::string Cut(const std::string& s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// A game count the one-character code cannot carry travels as a decimal
// token after the names as well.
bool ByteCodable(int v) { return v >= -68 && v <= 155 && v != 24; }

bool ValidCard(const TCard& c) {
  return c.Farbe >= FarbeKreuz && c.Farbe <= FarbeKaro && c.Wert >= Wert7 && c.Wert <= WertAs;
}

void SendSeatInfo(int seat, const TSeatSettings& s) {
  SendNetMessage("s|" + std::to_string(seat) + "|" + std::to_string(s.OpponentNo) + "|" +
                 std::to_string(s.Strength) + "|");
}

std::string Num(int v) { return std::to_string(v); }
}  // namespace

bool NetIsHost() { return SkatNetwork.IsHost; }

void ResetNetworkGameState() {
  SkatNetwork = TSkatNetwork{};
  for (int s = 0; s <= 3; ++s) NetworkSeats[s] = TSpieler{};
  for (int s = 1; s <= 3; ++s) NetSeatProfiles[s] = TSeatSettings{};
  RemoteDecision = NoRemoteDecision;
  SyncNo = 0;
  SeatAtSync.fill(false);
  SyncLag = 0;
  NetGameNo = 0;
  SeatReachedSync.fill(-1);
  NetDeckArrived = false;
  CurrentMessage.clear();
  PreviousMessage.clear();
  RecvBuffer.fill(0);
  RecvSize = RecvFromID = RecvToID = 0;
}

// --- Seats ---------------------------------------------------------------------------

void UpdateSeatView() {
  const int own = static_cast<int>(CheckRange(SkatNetwork.Seat, 1, 3));
  Players[3].NetId = own;
  Players[3].Kind = skHuman;
  GameOptions.Seats[3].Name = Cut(SkatNetwork.PlayerName, kSeatNameCapacity);
  const int a = NextSeat(own);
  const int b = NextSeat(a);
  const int netOf[3] = {a, b};
  for (int view = 1; view <= 2; ++view) {
    const int n = netOf[view - 1];
    TSeatSettings& seat = GameOptions.Seats[view];
    seat.Name = NetSeatProfiles[n].Name;
    seat.Strength = NetSeatProfiles[n].Strength;
    seat.OpponentNo = NetSeatProfiles[n].OpponentNo;
    Players[view].NetId = n;
    Players[view].Kind = NetworkSeats[n].Kind;
  }
  if (NetCalls.ShowSettings) NetCalls.ShowSettings(true);
}

void ReceiveSeatInfo(const std::string& payload) {
  std::string rest = payload, token;
  NextToken(rest, token);
  std::int32_t seat = 0, opponent = 0, strength = 0;
  NextToken(rest, token);
  bool ok = ParseNetNumber(token, seat) && seat >= 1 && seat <= 3;
  NextToken(rest, token);
  ok = ok && ParseNetNumber(token, opponent) && opponent >= 1 && opponent <= kOpponentCount;
  NextToken(rest, token);
  ok = ok && ParseNetNumber(token, strength) && strength >= 1 && strength <= 3;
  if (!ok) return NoteDroppedMessage("Sitzangaben", payload);
  NetSeatProfiles[seat].OpponentNo = opponent;
  NetSeatProfiles[seat].Strength = strength;
  UpdateSeatView();
}

// --- Rules ---------------------------------------------------------------------------

namespace {
// The 26 flags of the rules message, in their order.
std::array<bool TGameOptions::*, 26> RuleFlags() {
  return {&TGameOptions::StandardRules,       &TGameOptions::OwnGameCount,
          &TGameOptions::MitRum,              &TGameOptions::MitSpitze,
          &TGameOptions::GrandCounts20,       &TGameOptions::KontraRe,
          &TGameOptions::KontraLevel1,        &TGameOptions::KontraLevel2,
          &TGameOptions::KontraLevel3,        &TGameOptions::KontraAfterAnnounce,
          &TGameOptions::BockRamsch,          &TGameOptions::BockOnPassed,
          &TGameOptions::BockOnKontraLost,    &TGameOptions::BockOnGrandHandLost,
          &TGameOptions::BockOnGrandHandWon,  &TGameOptions::RamschIfNoBid,
          &TGameOptions::BockOn6060,          &TGameOptions::BockOver100,
          &TGameOptions::BockOnSchneider,     &TGameOptions::BockAtSeriesEnd,
          &TGameOptions::PushJacksAllowed,    &TGameOptions::JungfrauAllowed,
          &TGameOptions::GrandHandAllowed,    &TGameOptions::DurchmarschAllowed,
          &TGameOptions::RamschSkatToMostPoints, &TGameOptions::PlayForMoney};
}

// The six byte-coded values with the range a message may give them.
struct RuleValue {
  std::int32_t TGameOptions::*Field;
  int Lo, Hi;
};
std::array<RuleValue, 6> RuleValues() {
  return {RuleValue{&TGameOptions::Scoring, 1, 4}, RuleValue{&TGameOptions::GameCount, 1, 999},
          RuleValue{&TGameOptions::FirstDealer, 0, 3}, RuleValue{&TGameOptions::BockRounds, 1, 5},
          RuleValue{&TGameOptions::RamschRounds, 1, 5},
          RuleValue{&TGameOptions::MoneyTariff, 1, 4}};
}
}  // namespace

std::string RulesMessageText() {
  std::string code;
  for (auto flag : RuleFlags()) code += GameOptions.*flag ? 't' : 'f';
  for (const RuleValue& v : RuleValues()) {
    const int value = GameOptions.*(v.Field);
    code += ByteCodable(value) ? ByteCode(value) : ByteCode(0);
  }
  std::string text = "r|" + code + "|";
  for (int s = 1; s <= 3; ++s) text += NetSafeName(NetSeatProfiles[s].Name) + "|";
  if (!ByteCodable(GameOptions.GameCount)) text += Num(GameOptions.GameCount) + "|";
  return text;
}

void SendRules() {
  SendNetMessage(RulesMessageText());
  hook::ApplySettings(true);
  hook::WriteOptions();
}

void ReceiveRules(const std::string& payload) {
  std::string rest = payload, token, code;
  NextToken(rest, token);
  NextToken(rest, code);
  if (code.size() != 32) return NoteDroppedMessage("Regeln", payload);
  TGameOptions o = GameOptions;
  const auto flags = RuleFlags();
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (code[i] != 't' && code[i] != 'f') return NoteDroppedMessage("Regeln", payload);
    o.*flags[i] = code[i] == 't';
  }
  const auto values = RuleValues();
  for (std::size_t i = 0; i < values.size(); ++i) o.*(values[i].Field) = ByteValue(code[26 + i]);
  std::array<std::string, 3> names;
  for (auto& n : names) {
    NextToken(rest, n);
    n = Cut(n, kSeatNameCapacity);
  }
  if (!rest.empty()) {
    std::int32_t count = 0;
    NextToken(rest, token);
    if (!ParseNetNumber(token, count)) return NoteDroppedMessage("Regeln", payload);
    o.GameCount = count;
  }
  for (const RuleValue& v : values)
    if (o.*(v.Field) < v.Lo || o.*(v.Field) > v.Hi) return NoteDroppedMessage("Regeln", payload);
  if (!o.OwnGameCount && o.GameCount != 18 && o.GameCount != 36 && o.GameCount != 72)
    return NoteDroppedMessage("Regeln", payload);
  GameOptions = o;
  for (int s = 1; s <= 3; ++s) NetSeatProfiles[s].Name = names[static_cast<std::size_t>(s - 1)];
  UpdateSeatView();
}

// --- Deck ----------------------------------------------------------------------------

void ReceiveDeck(const std::string& payload) {
  std::string rest = payload, token, cards, dealer;
  NextToken(rest, token);
  NextToken(rest, cards);
  NextToken(rest, dealer);
  // Only a whole deck of 32 different cards can be dealt.
  if (cards.size() != 64 || dealer.size() != 1) return NoteDroppedMessage("Kartenstapel", payload);
  TCardList list;
  for (int i = 1; i <= 32; ++i) {
    TCard c{ByteValue(cards[static_cast<std::size_t>(2 * i - 1)]),
            ByteValue(cards[static_cast<std::size_t>(2 * i - 2)])};
    if (!ValidCard(c)) return NoteDroppedMessage("Kartenstapel", payload);
    for (int j = 1; j < i; ++j)
      if (list.Cards[j] == c) return NoteDroppedMessage("Kartenstapel", payload);
    list.Cards[i] = c;
  }
  list.Count = 32;
  SkatNetwork.NetDeck.List = list;
  const int netSeat = ByteValue(dealer[0]);
  for (int v = 1; v <= 3; ++v)
    if (Players[v].NetId == netSeat) DealerSeat = v;
  NetDeckArrived = true;
}

// --- Decisions -----------------------------------------------------------------------

void ReceiveDecision(const std::string& payload) {
  std::string rest = payload, token;
  NextToken(rest, token);
  std::int32_t seat = 0, number = 0;
  NextToken(rest, token);
  bool ok = ParseNetNumber(token, seat) && seat >= 1 && seat <= 3;
  NextToken(rest, token);
  ok = ok && ParseNetNumber(token, number) && number >= 0 && number <= MaxDecisionNumber;
  if (!ok) return NoteDroppedMessage("Entscheidung", payload);
  RemoteDecision = number;
}

void SendDecision(int viewSeat, int number, bool flag, const std::string& label) {
  if (!NetworkActive) return;
  const TSpieler& seat = Players[viewSeat];
  if (seat.Kind == skRemote) return;
  if (number == 0) number = flag ? 1 : 0;
  SendNetMessage("d|" + Num(seat.NetId) + "|" + Num(number) + "|");
  WriteProtocol(Num(seat.NetId) + "," + label + ">" + Num(number) + "," + label + "\r\n");
  SyncPoint();
}

TRemoteDecision WaitRemoteDecision(const std::string& label) {
  do {
    WaitStep();
  } while (RemoteDecision == NoRemoteDecision && !StopRequested());
  TRemoteDecision result;
  result.Number = RemoteDecision;
  result.Flag = RemoteDecision != 0;
  WriteProtocol("E," + label + ">" + Num(result.Number) + "," + label + "\r\n");
  RemoteDecision = NoRemoteDecision;
  SyncPoint();
  return result;
}

// --- Sync points ---------------------------------------------------------------------

void ReceiveSyncReached(const std::string& payload) {
  std::string rest = payload, token;
  NextToken(rest, token);
  std::int32_t n = 0, seat = 0, game = NetGameNo;
  NextToken(rest, token);
  bool ok = ParseNetNumber(token, n) && n >= 0 && n <= MaxSyncNo;
  NextToken(rest, token);
  ok = ok && ParseNetNumber(token, seat) && seat >= 1 && seat <= 3;
  if (ok && !rest.empty()) {
    NextToken(rest, token);
    ok = ParseNetNumber(token, game) && game >= 0 && game < MaxNetGameNo;
  }
  if (!ok) return NoteDroppedMessage("Synchronisation", payload);
  // A repeat from the game before (a machine still leaving its last sync
  // point) must not count at this game's points.
  if (game != NetGameNo) return;
  SeatReachedSync[seat] = std::max(SeatReachedSync[seat], n);
  if (n == SyncNo || SyncNo == 0) SeatAtSync[seat] = true;
  if (n > SyncNo) SyncLag = n - SyncNo;
}

void SyncPoint() {
  if (!NetworkActive) return;
  WriteProtocol("sync_wait>" + Num(SyncNo) + "\r\n");
  SeatAtSync[CheckRange(SkatNetwork.Seat, 1, 3)] = true;
  // On a guest the host's start of the next game can arrive while this
  // point (the score sheet's) still waits, and runs inside it.
  const std::int32_t game = NetGameNo;
  const std::int32_t entered = SyncNo;
  bool all = false;
  std::uint64_t lastSent = 0;
  int passesSinceSent = 0;
  bool sent = false;
  do {
    WaitStep();
    if (NetGameNo != game) {
      // The new game has passed its own first point and dealt; this one
      // is over, and its count must not touch the new game's.
      WriteProtocol("sync_done>" + Num(entered) + "\r\n");
      return;
    }
    // A seat whose message for this point came while this machine was
    // still at an earlier one has reached it too; its repeats may all have
    // been taken for that earlier point.
    for (int s = 1; s <= 3; ++s)
      if (SeatReachedSync[s] >= SyncNo) SeatAtSync[s] = true;
    all = SeatAtSync[1] && SeatAtSync[2] && SeatAtSync[3];
    const bool last = all || StopRequested() || SyncLag > 0;
    const std::uint64_t now = GetTickCount64();
    // The last pass always tells the others: they may still be waiting
    // for exactly this message.
    if (!sent || last || now - lastSent >= kSyncRepeatMs || passesSinceSent >= kSyncRepeatPasses) {
      SendNetMessage("f|" + Num(SyncNo) + "|" + Num(SkatNetwork.Seat) + "|" + Num(NetGameNo) + "|");
      sent = true;
      lastSent = now;
      passesSinceSent = 0;
    } else {
      ++passesSinceSent;
    }
    Call(NetCalls.ProcessMessages);
  } while (!all && !StopRequested() && SyncLag <= 0);
  ResetSeatsAtSync();
  if (SyncLag > 0) --SyncLag;
  WriteProtocol("sync_done>" + Num(SyncNo) + "\r\n");
  ++SyncNo;
}

// --- The start of a game -------------------------------------------------------------

void StartNetworkGame(bool first) {
  ResetSeatsAtSync();
  RemoteDecision = NoRemoteDecision;
  SyncNo = 0;
  // Counted from the series' start, which every machine sees, so a machine
  // that was in another session before counts like the others.
  NetGameNo = first ? 1 : (NetGameNo + 1) % MaxNetGameNo;
  SeatReachedSync.fill(-1);
  SessionKind = SessionNetwork;
  NetDeckArrived = false;
  const bool host = SkatNetwork.IsHost;
  if (host) {
    // Once the series runs, nobody may find or join the session any more.
    if (first && Network) Network->SetJoinable(false);
    SendNetMessage(first ? ">|" : "<|");
  }
  if (NetCalls.ShowStartBox) NetCalls.ShowStartBox("Netzwerkspiel", "Spiel starten...");
  NetSeatsAssigned = true;

  const int humans = HumanSeats();
  for (int s = 1; s <= 3; ++s) {
    NetworkSeats[s].Kind = skRemote;
    NetworkSeats[s].NetId = -10;
  }
  for (int j = 1; j <= humans; ++j) NetworkSeats[j].NetId = j;
  NetworkSeats[CheckRange(SkatNetwork.Seat, 1, 3)].Kind = skHuman;
  if (host)
    for (int c = humans + 1; c <= 3; ++c) NetworkSeats[c].Kind = skComputer;

  SendSeatInfo(SkatNetwork.Seat, GameOptions.Seats[3]);
  if (host) {
    for (int j = 1; j <= humans; ++j)
      NetSeatProfiles[j].Name = Cut(SkatNetwork.PlayerNames[j].Name, kSeatNameCapacity);
    // The computer seats play with the host's left and right opponents.
    for (int k = 1; k <= 2; ++k) {
      const int c = humans + k;
      if (c > 3) break;
      NetSeatProfiles[c] = GameOptions.Seats[k];
      SendSeatInfo(c, NetSeatProfiles[c]);
    }
    SendRules();
  }
  Call(NetCalls.HideStartDialogs);
  if (host) UpdateSeatView();
  if (NetCalls.ShowSettings) NetCalls.ShowSettings(true);
  SyncPoint();

  if (first) Call(NetCalls.EnterTable);
  // A guest deals from the host's deck of this game and takes the dealer
  // with it, so it waits until that deck is here.
  if (NetworkActive && !host)
    while (!NetDeckArrived && !StopRequested()) WaitStep();
  if (StopRequested()) return;
  if (first)
    NewSeries();
  else
    Game.NextDeal();
  Game.EvaluateHands();
}

// --- Installation --------------------------------------------------------------------

void InstallNetworkHooksIntoEngine() {
  Hooks.SendDecision = SendDecision;
  Hooks.WaitRemoteDecision = WaitRemoteDecision;
  Hooks.NetIsHost = NetIsHost;
  Hooks.NetDeck = [] { return &SkatNetwork.NetDeck; };
  Hooks.SendNetMessage = SendNetMessage;
}
