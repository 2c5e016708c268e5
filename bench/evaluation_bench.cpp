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

#include "engine/unitgame.h"
#include "players/evaluate.h"
#include "players/rulefiles.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace {

// --- Double-dummy search -------------------------------------------------------
int CardIndex(const TCard& c) { return (c.Wert - 1) * 4 + (c.Farbe - 1); }
TCard CardOf(int i) { return TCard{i / 4 + 1, i % 4 + 1}; }

class OpenCardSolver {
public:
  // hands by seat 0..2, declarer seat, game type (suit, Null or Grand).
  OpenCardSolver(const std::array<std::uint32_t, 3>& hands, int declarer, int game)
      : hands_(hands), declarer_(declarer), null_(game == gtNull) {
    for (int i = 0; i < 32; ++i) {
      TCard c = CardOf(i);
      bool trump = IsTrumpIn(c, game);
      cls_[i] = trump ? 4 : c.Farbe - 1;
      if (null_)
        power_[i] = c.Wert == Wert10 ? 7 : 2 * c.Wert;
      else if (c.Wert == WertBube)
        power_[i] = 20 + (4 - c.Farbe);
      else
        power_[i] = c.Wert;
      points_[i] = SkatTables.CardPoints[c.Wert];
      classMask_[cls_[i]] |= 1u << i;
    }
    // All cards by class, strongest first: the order the moves are tried in.
    int n = 0;
    for (int k = 0; k < 5; ++k) {
      int first = n;
      for (int i = 0; i < 32; ++i)
        if (cls_[i] == k) order_[n++] = i;
      std::sort(order_ + first, order_ + n, [&](int a, int b) { return power_[a] > power_[b]; });
    }
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) {
        between_[a][b] = 0;
        if (cls_[a] != cls_[b]) continue;
        for (int i = 0; i < 32; ++i)
          if (cls_[i] == cls_[a] && power_[i] < power_[a] && power_[i] > power_[b])
            between_[a][b] |= 1u << i;
      }
  }
  // Suit and Grand: the declarer's card points from the tricks reach `need`.
  // Null: the declarer takes no trick.
  bool DeclarerWins(int leader, int need) {
    if (null_) return Solve(leader, 0, 1) < 1;
    return Solve(leader, need - 1, need) >= need;
  }

  std::size_t Entries() const { return tt_.size(); }

private:
  std::array<std::uint32_t, 3> hands_;
  int declarer_;
  bool null_;
  int cls_[32], power_[32], points_[32];
  std::uint32_t classMask_[5] = {};
  int order_[32];
  std::uint32_t between_[32][32];
  struct Bound {
    std::int8_t lo, hi;
  };
  std::unordered_map<std::uint64_t, Bound> tt_;

  bool Beats(int a, int b) const {
    if (cls_[a] == cls_[b]) return power_[a] > power_[b];
    return cls_[a] == 4;
  }

  // The value of the rest of the deal from a trick start: the declarer's
  // card points (Null: the declarer's tricks, which the defenders maximise).
  int Solve(int leader, int alpha, int beta) {
    std::uint32_t all = hands_[0] | hands_[1] | hands_[2];
    if (all == 0) return 0;
    std::uint64_t key = static_cast<std::uint64_t>(all) | (static_cast<std::uint64_t>(leader) << 32);
    auto it = tt_.find(key);
    Bound b{-1, 127};
    if (it != tt_.end()) {
      b = it->second;
      if (b.lo >= beta) return b.lo;
      if (b.hi <= alpha) return b.hi;
      alpha = std::max(alpha, static_cast<int>(b.lo));
      beta = std::min(beta, static_cast<int>(b.hi));
    }
    int cards[3];
    int v = Play(0, leader, cards, alpha, beta);
    if (v <= alpha) b.hi = static_cast<std::int8_t>(v);
    else if (v >= beta) b.lo = static_cast<std::int8_t>(v);
    else b.lo = b.hi = static_cast<std::int8_t>(v);
    tt_[key] = b;
    return v;
  }

  int Play(int pos, int leader, int* cards, int alpha, int beta) {
    int seat = (leader + pos) % 3;
    bool maximise = (seat == declarer_) != null_;
    std::uint32_t legal = hands_[seat];
    if (pos > 0 && (legal & classMask_[cls_[cards[0]]])) legal &= classMask_[cls_[cards[0]]];
    int best = maximise ? -1 : 1000;
    std::uint32_t rest = hands_[0] | hands_[1] | hands_[2];
    // The moves, without cards that play the same as a neighbour: a card
    // next to one already listed, in the same hand, with the same points and
    // no card of the others between them.
    int moves[10], score[10], n = 0, prev = -1;
    for (int k = 0; k < 32; ++k) {
      int i = order_[k];
      if (!(legal >> i & 1)) continue;
      bool same = prev >= 0 && cls_[prev] == cls_[i] && points_[prev] == points_[i] &&
                  (between_[prev][i] & rest) == 0;
      prev = i;
      if (same) continue;
      moves[n] = i;
      score[n] = 0;
      if (pos > 0) {
        // Try first what wins the trick for the mover's side (most points),
        // else what gives away least.
        int w = 0;
        for (int j = 1; j < pos; ++j)
          if (Beats(cards[j], cards[w])) w = j;
        bool mine = Beats(i, cards[w]);
        bool moverDeclarer = seat == declarer_;
        int wSeat = mine ? seat : (leader + w) % 3;
        // In Null a trick for the declarer is what the defenders want.
        bool sideWins = ((wSeat == declarer_) == moverDeclarer) != null_;
        int pts = points_[i];
        for (int j = 0; j < pos; ++j) pts += points_[cards[j]];
        score[n] = sideWins ? 200 + pts - (mine ? power_[i] : 0) : -pts;
      }
      ++n;
    }
    if (pos > 0)
      for (int a = 1; a < n; ++a)
        for (int b = a; b > 0 && score[b] > score[b - 1]; --b) {
          std::swap(score[b], score[b - 1]);
          std::swap(moves[b], moves[b - 1]);
        }
    for (int k = 0; k < n; ++k) {
      int i = moves[k];
      cards[pos] = i;
      hands_[seat] &= ~(1u << i);
      int v;
      if (pos < 2) {
        v = Play(pos + 1, leader, cards, alpha, beta);
      } else {
        int w = 0;
        if (Beats(cards[1], cards[w])) w = 1;
        if (Beats(cards[2], cards[w])) w = 2;
        int winner = (leader + w) % 3;
        int gained = null_ ? (winner == declarer_ ? 1 : 0)
                           : (winner == declarer_
                                  ? points_[cards[0]] + points_[cards[1]] + points_[cards[2]]
                                  : 0);
        v = gained + Solve(winner, alpha - gained, beta - gained);
      }
      hands_[seat] |= 1u << i;
      if (maximise) {
        best = std::max(best, v);
        alpha = std::max(alpha, v);
      } else {
        best = std::min(best, v);
        beta = std::min(beta, v);
      }
      if (alpha >= beta) break;
    }
    return best;
  }
};

std::uint32_t Mask(const TCardList& l) {
  std::uint32_t m = 0;
  for (int i = 1; i <= l.Count; ++i) m |= 1u << CardIndex(l.Cards[i]);
  return m;
}

// A plain discard for the measurement: the two plain cards worth laying
// away most (a 10 without its As, then the cards of the shortest suits,
// the cheaper first). The real discard choice is the card play's business.
void SimpleDiscard(TCardList& full, int game, TCardList& skat) {
  skat.Count = 0;
  if (game == gtNull) return;
  for (int k = 0; k < 2; ++k) {
    int bestSlot = 0;
    double bestScore = -1e9;
    for (int i = 1; i <= full.Count; ++i) {
      const TCard& c = full.Cards[i];
      if (IsTrumpIn(c, game)) continue;
      int len = 0;
      for (int j = 1; j <= full.Count; ++j)
        if (full.Cards[j].Farbe == c.Farbe && !IsTrumpIn(full.Cards[j], game)) ++len;
      bool hasAs = HasCard(full, TCard{WertAs, c.Farbe});
      double score = -len * 10.0 - SkatTables.CardPoints[c.Wert] * 0.1;
      if (c.Wert == WertAs) score -= 100;
      if (c.Wert == Wert10 && !hasAs) score += 50;
      if (score > bestScore) {
        bestScore = score;
        bestSlot = i;
      }
    }
    if (bestSlot == 0) bestSlot = full.Count;  // all trumps: the last card
    TCard c;
    DeleteCardAt(full, bestSlot, c);
    AddCard(skat, c);
  }
}

struct Stats {
  int deals = 0, passed = 0, declared = 0;
  int suit = 0, grand = 0, nul = 0, hand = 0;
  int solved = 0, won = 0, overbid = 0;
  int solvedBy[3] = {}, wonBy[3] = {};  // suit, Grand, Null
  long long bidSum = 0;
  double solveMs = 0, maxMs = 0;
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
    std::fflush(stdout);
  }
  return 0;
}
