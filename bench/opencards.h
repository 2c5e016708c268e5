// Open-card (double-dummy) play of one Skat game for the measurements: both
// sides see every card and play perfectly, which tells whether a declared
// game can be won at all with the given cards.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>

#include "engine/unitgame.h"

namespace bench {

inline int CardIndex(const TCard& c) { return (c.Wert - 1) * 4 + (c.Farbe - 1); }
inline TCard CardOf(int i) { return TCard{i / 4 + 1, i % 4 + 1}; }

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

inline std::uint32_t Mask(const TCardList& l) {
  std::uint32_t m = 0;
  for (int i = 1; i <= l.Count; ++i) m |= 1u << CardIndex(l.Cards[i]);
  return m;
}

// A plain discard for the measurement: the two plain cards worth laying
// away most (a 10 without its As, then the cards of the shortest suits,
// the cheaper first). The real discard choice is the card play's business.
inline void SimpleDiscard(TCardList& full, int game, TCardList& skat) {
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

}  // namespace bench
