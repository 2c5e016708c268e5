// Measures the computer players' bidding and game choice on random deals:
// how often all three pass, which games the declarers choose, and, for each
// playing strength, how often the declared game can be won when both sides
// play with open cards (a double-dummy search) and how often the bid exceeds
// what the game turns out to be worth.
//
//   bench_evaluation [deals] [seed] [data folder]
//
// The rule and profile files are read from the data folder (default: the
// authored data/ of the source tree).
#include <algorithm>
#include <chrono>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "bench/opencards.h"
#include "engine/unitgame.h"
#include "players/evaluate.h"
#include "players/rulefiles.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace {

using namespace bench;

struct Stats {
  int deals = 0, passed = 0, declared = 0;
  int suit = 0, grand = 0, nul = 0, hand = 0;
  int solved = 0, won = 0, overbid = 0;
  int solvedBy[3] = {}, wonBy[3] = {};  // suit, Grand, Null
  long long bidSum = 0;
  double solveMs = 0, maxMs = 0;
  int altDeals = 0, altChosen = 0, altAny = 0, altSuitInstead = 0, altGrandInstead = 0;
  int seats = 0, seatsPass = 0, seatsOnly18 = 0;  // seats by bid limit
};

void Deal() {
  FillDeck(Deck);
  ShuffleCards(Deck.List);
  for (int s = 1; s <= 3; ++s) {
    ClearCardList(Players[s]);
    Players[s].SeatNo = s;
    for (int k = 1; k <= 10; ++k) AddCard(Players[s], Deck.List.Cards[(s - 1) * 10 + k]);
  }
  ClearCardList(Skat);
  AddCard(Skat, Deck.List.Cards[31]);
  AddCard(Skat, Deck.List.Cards[32]);
}

void Run(int strength, int deals, bool solve, Stats& st) {
  GameOptions = DefaultGameOptions();
  for (int s = 1; s <= 3; ++s) {
    GameOptions.Seats[s].Strength = strength;
    LoadSeatProfile(strength, GameOptions.Seats[s]);
  }
  for (int d = 0; d < deals; ++d) {
    Deal();
    for (int s = 3; s >= 1; --s) EvaluateHand(Players[s]);
    ++st.deals;
    for (int s = 1; s <= 3; ++s) {
      ++st.seats;
      if (Players[s].BidLimit < 18) ++st.seatsPass;
      else if (Players[s].BidLimit < 20) ++st.seatsOnly18;
    }
    // Bidding: the highest limit wins, Vorhand (seat 1) before Mittelhand
    // before Hinterhand on equal limits; the bid is the second-best limit's
    // last legal bid (18 when only one seat bids).
    int decl = 0;
    for (int s = 1; s <= 3; ++s)
      if (Players[s].BidLimit >= 18 && (decl == 0 || Players[s].BidLimit > Players[decl].BidLimit))
        decl = s;
    int second = 0;
    for (int s = 1; s <= 3; ++s)
      if (s != decl) second = std::max(second, static_cast<int>(Players[s].BidLimit));
    if (decl == 0) {
      ++st.passed;
      continue;
    }
    int bid = 18;
    for (int i = 1; i <= SkatTables.BidCount; ++i)
      if (SkatTables.BidValues[i] <= second) bid = SkatTables.BidValues[i];
    st.bidSum += bid;
    ++st.declared;
    TSpieler& p = Players[decl];
    int game = p.PlannedGame;
    if (IsSuitGame(game)) ++st.suit;
    else if (game == gtGrand) ++st.grand;
    else ++st.nul;

    // The skat decision of the computer rule.
    bool isHand = p.NullKind > 0 || p.PlanFlags[1];
    TAnnounceLevel level = alNormal;
    if (p.NullKind == 2) level = alOffen;
    if (p.BidLimit == 46) isHand = false;
    if (game != gtNull) {
      if (p.PlanFlags[2]) level = alSchneiderAngesagt;
      if (p.PlanFlags[3]) level = alSchwarzAngesagt;
      if (p.PlanFlags[4]) level = alOffen;
    }
    if (isHand) ++st.hand;
    TCardList dealt = DealtPlayers[decl];
    TCardList full;
    MergeLists(dealt, SkatCopy, full);
    int value;
    if (game == gtNull) {
      value = isHand ? (level == alOffen ? 59 : 35) : (level == alOffen ? 46 : 23);
    } else {
      value = GameMultiplierIn(full, game, isHand, level == alOffen && game != gtNull ? alOffen : level) *
              GameBaseValues[game];
    }
    bool overbid = value < bid;
    if (overbid) ++st.overbid;
    if (!solve) continue;

    // Open-card play of the declared game.
    TCardList playHand = dealt, skat = SkatCopy;
    if (!isHand) {
      playHand = full;
      if (game == gtNull) {
        RemoveCard(playHand, p.NullDiscard[1]);
        RemoveCard(playHand, p.NullDiscard[2]);
        skat.Count = 0;
        for (int k = 1; k <= 2 && k <= p.NullLosers; ++k) AddCard(skat, p.NullDiscard[k]);
        while (playHand.Count > 10) {  // fewer than two losers named
          TCard c;
          PopCard(playHand, c);
          AddCard(skat, c);
        }
      } else {
        SimpleDiscard(playHand, game, skat);
      }
    }
    std::array<std::uint32_t, 3> hands{};
    for (int s = 1; s <= 3; ++s) hands[s - 1] = s == decl ? Mask(playHand) : Mask(Players[s]);
    auto t0 = std::chrono::steady_clock::now();
    OpenCardSolver solver(hands, decl - 1, game);
    int need = 61 - PointSum(skat);
    if (level == alSchneiderAngesagt) need = 90 - PointSum(skat);
    bool won = solver.DeclarerWins(0, need) && !overbid;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    st.solveMs += ms;
    st.maxMs = std::max(st.maxMs, ms);
    if (std::getenv("SOLVETIME")) std::printf("game %d ms %.1f nodes %zu\n", game, ms, solver.Entries());
    ++st.solved;
    if (won) ++st.won;
    int kind = IsSuitGame(game) ? 0 : game == gtGrand ? 1 : 2;
    ++st.solvedBy[kind];
    if (won) ++st.wonBy[kind];

    // Which suit or Grand game, taken with the skat, would have been won?
    if (std::getenv("ALTGAMES") && game != gtNull) {
      bool wins[12] = {};
      bool any = false;
      for (int g : {1, 2, 3, 4, 11}) {
        TCardList h = full, sk;
        SimpleDiscard(h, g, sk);
        std::array<std::uint32_t, 3> hs{};
        for (int s = 1; s <= 3; ++s) hs[s - 1] = s == decl ? Mask(h) : Mask(Players[s]);
        OpenCardSolver alt(hs, decl - 1, g);
        wins[g] = alt.DeclarerWins(0, 61 - PointSum(sk));
        any = any || wins[g];
      }
      ++st.altDeals;
      if (wins[game]) ++st.altChosen;
      if (any) ++st.altAny;
      if (!wins[game]) {
        bool suit = wins[1] || wins[2] || wins[3] || wins[4];
        if (suit) ++st.altSuitInstead;
        if (wins[11]) ++st.altGrandInstead;
      }
    }
  }
}

double Pct(int a, int b) { return b ? 100.0 * a / b : 0.0; }

}  // namespace

int main(int argc, char** argv) {
  int deals = argc > 1 ? std::atoi(argv[1]) : 4000;
  unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  std::string data = argc > 3 ? argv[3] : std::string(SKAT_SOURCE_DIR) + "/data";
  // The tables are built in a scratch folder, which takes the protocol file.
  DataDir = "/tmp";
  SetErrorLogPath("/dev/null");
  InitGameTables();
  CloseProtocolFile();
  DataDir = data;
  ProgramDir = data + "/..";
  std::printf("strength  deals  passed%%  suit%%  grand%%  null%%  hand%%  avg.bid  "
              "won%%(open cards)  overbid%%  seat-pass%%  seat-18%%\n");
  static const char* names[4] = {"", "Anfaenger", "Standard", "Profi"};
  for (int strength = 1; strength <= 3; ++strength) {
    SeedRandom(seed);
    Stats st;
    Run(strength, deals, std::getenv("NOSOLVE") == nullptr, st);
    std::printf("%-9s %6d  %6.1f  %5.1f  %6.1f  %5.1f  %5.1f  %7.1f  %16.1f  %8.1f  %10.1f  %8.1f\n",
                names[strength], st.deals, Pct(st.passed, st.deals), Pct(st.suit, st.declared),
                Pct(st.grand, st.declared), Pct(st.nul, st.declared), Pct(st.hand, st.declared),
                st.declared ? static_cast<double>(st.bidSum) / st.declared : 0.0,
                Pct(st.won, st.solved), Pct(st.overbid, st.declared),
                Pct(st.seatsPass, st.seats), Pct(st.seatsOnly18, st.seats));
    std::printf("          won with open cards: suit %.1f%% of %d, Grand %.1f%% of %d, "
                "Null %.1f%% of %d\n",
                Pct(st.wonBy[0], st.solvedBy[0]), st.solvedBy[0], Pct(st.wonBy[1], st.solvedBy[1]),
                st.solvedBy[1], Pct(st.wonBy[2], st.solvedBy[2]), st.solvedBy[2]);
    if (st.altDeals)
      std::printf("          game choice (with the skat): chosen wins %.1f%%, some game wins "
                  "%.1f%%; chosen lost but a suit game wins %.1f%%, Grand wins %.1f%%\n",
                  Pct(st.altChosen, st.altDeals), Pct(st.altAny, st.altDeals),
                  Pct(st.altSuitInstead, st.altDeals), Pct(st.altGrandInstead, st.altDeals));
    std::fflush(stdout);
  }
  return 0;
}
