// Headless self-play: three computer seats play seeded deals and series
// through the real engine and computer players, with every wait a no-op.
// After each deal the driver checks what a scorer at the table would: every
// card was legal, the 32 cards and 120 card points are all there, the value
// follows from the game's factors, and the totals move as the scoring says.
// Used by the self-play tests and by the self-play benchmark.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/unitgame.h"
#include "players/cardchoice.h"
#include "players/decisions.h"
#include "players/discard.h"
#include "players/evaluate.h"
#include "players/rulefiles.h"
#include "shell/options.h"
#include "shell/paths.h"

namespace selfplay {

struct Report {
  long deals = 0;
  long cards = 0;
  long illegalCards = 0;
  long cardErrors = 0;   // cards missing or doubled, points not 120
  long valueErrors = 0;  // the value does not follow from the factors
  long scoreErrors = 0;  // the totals did not move as the scoring says
  long stuck = 0;        // a deal that did not reach the score sheet
  std::string firstError;
  std::map<int, long> games;  // by recorded game type
  long bock = 0, kontra = 0, pushes = 0, durchmarsch = 0, earlyEnds = 0;
  // FNV-1a over every chosen card, the skat, the bids, the game and its
  // score: equal digests mean the same games were played.
  std::uint64_t digest = 14695981039346656037ull;
  void Mix(long long v) {
    for (int i = 0; i < 8; ++i) {
      digest ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xff;
      digest *= 1099511628211ull;
    }
  }
  void Mix(const TCard& c) { Mix(c.Wert * 16 + c.Farbe); }
  bool ok() const {
    return illegalCards + cardErrors + valueErrors + scoreErrors + stuck == 0;
  }
};

// Points the program at a private folder holding the shipped rule and
// profile files and builds the game tables.
inline void PrepareFolder(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  fs::create_directories(dir / "data" / "ai");
  ProgramDir = dir.string();
  DataDir = (dir / "data").string();
  SetErrorLogPath((dir / "errors.txt").string());
  const char* names[3] = {"buben", "karten", "kartenf"};
  for (int t = 1; t <= 3; ++t) {
    std::ofstream out(dir / "data" / (std::string(names[t - 1]) + ".zsd"), std::ios::binary);
    out << BuiltinRuleText(t);
  }
  {
    std::ofstream out(dir / "data" / "ai" / "ch.zsd", std::ios::binary);
    out << BuiltinProfileText();
  }
  InitGameTables();
}

// Every house rule on: Ramsch, Bock, Kontra up to Hirsch after the first
// trick, Rum, Spitze, Jungfrau, Durchmarsch, pushing Buben, Grand Hand
// before a Ramsch, Grand worth 20.
inline TGameOptions HouseRules(int scoring) {
  TGameOptions o = DefaultGameOptions();
  o.StandardRules = false;
  o.Scoring = scoring;
  o.MitRum = true;
  o.MitSpitze = true;
  o.GrandCounts20 = true;
  o.KontraRe = true;
  o.KontraLevel1 = false;
  o.KontraLevel3 = true;
  o.KontraAfterAnnounce = false;
  o.BockRamsch = true;
  o.RamschIfNoBid = true;
  o.PushJacksAllowed = true;
  o.JungfrauAllowed = true;
  o.GrandHandAllowed = true;
  o.DurchmarschAllowed = true;
  // Every trigger starts a round of three Bock games and one Ramsch.
  o.BockRounds = 3;
  o.RamschRounds = 2;
  o.BockOnPassed = true;
  o.BockOnKontraLost = true;
  o.BockOnGrandHandWon = true;
  o.BockOnGrandHandLost = true;
  o.BockOn6060 = true;
  o.BockOver100 = true;
  o.BockOnSchneider = true;
  o.BockAtSeriesEnd = true;
  return o;
}

inline TGameOptions StandardRules(int scoring) {
  TGameOptions o = DefaultGameOptions();
  o.Scoring = scoring;
  o.KontraRe = false;
  return o;
}

class Driver {
public:
  Report report;

  // The seats' strengths (1..3) and the rules; installs the computer
  // players and the checking hooks.
  void Configure(const TGameOptions& rules, int strength1, int strength2, int strength3) {
    GameOptions = rules;
    const int strengths[3] = {strength1, strength2, strength3};
    for (int s = 1; s <= 3; ++s) {
      GameOptions.Seats[s].Strength = strengths[s - 1];
      LoadSeatProfile(strengths[s - 1], GameOptions.Seats[s]);
    }
    DisplayOptions = DefaultDisplayOptions();
    DisplayOptions.Animations = 2;
    DisplayOptions.Dealing = 3;
    DisplayOptions.SoundOn = true;
    HumanPlays = false;
    NetSeatsAssigned = false;
    NetworkActive = false;
    ShowAllCards = false;
    StatisticsMode = false;
    ReplayDeal = false;
    SmartSeats = 3;

    ResetEngineHooks();
    InstallEvaluationHooks();
    InstallDecisionHooks();
    InstallDiscardHook();
    InstallCardChoiceHook();
    auto choose = Hooks.ChooseCard;
    Hooks.ChooseCard = [this, choose](const TSpieler& p, int toCome, bool hintOnly) {
      const TCard c = choose(p, toCome, hintOnly);
      const TCard led = LedCard();
      ++report.cards;
      report.Mix(p.SeatNo);
      report.Mix(c);
      if (!IsPlayableIn(p, c, led, Game.GameType)) Fail(report.illegalCards, "illegal card");
      return c;
    };
  }

  // Plays `series` series of `games` deals each. `queue` starts every
  // series' round queue ('B' Bock, 'R' Ramsch); the triggers add to it.
  void Play(int series, int games, std::uint64_t seed, const std::string& queue = "") {
    SeedRandom(seed);
    for (int k = 0; k < series; ++k) {
      GameState = gsGameStart;
      DealerSeat = 1 + k % 3;
      GameOptions.FirstDealer = DealerSeat;
      NewSeries();
      RoundQueue = queue;
      totals_.fill(0);
      Game.EvaluateHands();
      for (int g = 0; g < games; ++g) {
        PlayDeal();
        if (g + 1 < games) {
          DealerSeat = NextSeat(DealerSeat);
          GameState = gsScoreSheet;
          Game.NextDeal();
        }
      }
    }
  }

private:
  CheckedArray<std::int64_t, 1, 3> totals_{};

  void Fail(long& counter, const std::string& what) {
    ++counter;
    if (report.firstError.empty())
      report.firstError = what + " in deal " + std::to_string(report.deals + 1) + ": " +
                          ScoreList.ResultText + " / " + ScoreList.ValueText;
  }

  void PlayDeal() {
    int steps = 0;
    while (GameState != gsScoreSheet && steps < 5000) {
      Game.Step();
      ++steps;
    }
    ++report.deals;
    if (GameState != gsScoreSheet) {
      Fail(report.stuck, "deal stuck in state " + std::to_string(GameState));
      GameState = gsScoreSheet;
      return;
    }
    report.games[GameRecord.GameType] += 1;
    if (GameRecord.Bock) ++report.bock;
    if (GameRecord.KontraLevel > 0) ++report.kontra;
    if (GameRecord.Pushes > 0) ++report.pushes;
    if (GameRecord.GameType == gtRamsch && GameRecord.Won) ++report.durchmarsch;
    if (EarlyLoss) ++report.earlyEnds;
    MixDeal();
    CheckCards();
    CheckValue();
    CheckScore();
  }

  void MixDeal() {
    Report& r = report;
    for (int s = 1; s <= 3; ++s) r.Mix(GameRecord.Bids[s]);
    r.Mix(GameRecord.GameBid);
    r.Mix(GameRecord.GameType);
    r.Mix(GameRecord.Declarer);
    r.Mix(GameRecord.Level);
    r.Mix(GameRecord.Won);
    r.Mix(GameRecord.Value);
    r.Mix(GameRecord.Multiplier);
    r.Mix(GameRecord.KontraLevel);
    r.Mix(GameRecord.Pushes);
    r.Mix(GameRecord.DeclarerPoints);
    r.Mix(GameRecord.DefenderPoints);
    for (int i = 1; i <= Skat.Count; ++i) r.Mix(Skat.Cards[i]);
    for (int i = 1; i <= AllTricks.Count; ++i) r.Mix(AllTricks.Cards[i]);
    const TScoreRow& row = ScoreList.Rows[ScoreList.RowCount];
    r.Mix(row.Value);
    for (int s = 1; s <= 3; ++s) r.Mix(row.Totals[s]);
  }

  void CheckCards() {
    std::uint32_t seen = 0;  // one bit per card of the deck
    int points = 0;
    int n = 0;
    auto take = [&](const TCardList& l) {
      for (int i = 1; i <= l.Count; ++i) {
        const TCard c = l.Cards[i];
        if (c.Wert < 1 || c.Wert > 8 || c.Farbe < 1 || c.Farbe > 4) continue;
        seen |= 1u << ((c.Wert - 1) * 4 + (c.Farbe - 1));
        points += SkatTables.CardPoints[c.Wert];
        ++n;
      }
    };
    take(AllTricks);
    take(Skat);
    for (int s = 1; s <= 3; ++s) take(Players[s]);
    if (n != 32 || seen != 0xFFFFFFFFu || points != 120) Fail(report.cardErrors, "cards lost");
    const bool played = AllTricks.Count == 30;
    if (played && GameRecord.GameType != gtRamsch &&
        GameRecord.GameType != gtEingepasst && GameRecord.GameType != gtUeberreizt &&
        GameRecord.DeclarerPoints + GameRecord.DefenderPoints != 120)
      Fail(report.cardErrors, "card points not 120");
    if (played && GameRecord.GameType == gtRamsch) {
      int p = HandPoints(Skat);
      for (int s = 1; s <= 3; ++s) p += HandPoints(SeatTricks[s]);
      if (p != 120) Fail(report.cardErrors, "Ramsch points not 120");
    }
  }

  static long long Doublings() {
    long long f = 1;
    if (GameRecord.Bock) f *= 2;
    if (GameOptions.KontraRe)
      for (int k = 1; k <= GameRecord.KontraLevel && k <= 4; ++k) f *= 2;
    return f;
  }

  void CheckValue() {
    const long long v = GameRecord.Value;
    const TGameType t = GameRecord.GameType;
    const bool won = GameRecord.Won;
    if (t == gtEingepasst) {
      if (v != 0) Fail(report.valueErrors, "passed game with a value");
      return;
    }
    if (t == gtUeberreizt) {
      const long long bid = GameRecord.GameBid;
      if (won || v > -2 * bid || v % 2 != 0) Fail(report.valueErrors, "overbid value");
      return;
    }
    if (t == gtRamsch) {
      long long base;
      if (won) {
        base = 120;
        if (GameRecord.JungfrauLoser != 0) Fail(report.valueErrors, "Durchmarsch with Jungfrau");
      } else if (GameRecord.JungfrauLoser != 0) {
        base = 120 * 2;
      } else {
        int loserPoints = HandPoints(SeatTricks[GameRecord.Declarer]);
        if (GameOptions.RamschSkatToMostPoints || Game.ToPlay == GameRecord.Declarer)
          loserPoints += HandPoints(Skat);
        base = loserPoints;
        for (int s = 1; s <= 3; ++s)
          if (GameRecord.NoTrick[s]) base *= 2;
      }
      for (int k = 0; k < GameRecord.Pushes; ++k) base *= 2;
      if (v != (won ? base : -base)) Fail(report.valueErrors, "Ramsch value");
      return;
    }
    if ((v > 0) != won) Fail(report.valueErrors, "sign of the value");
    const long long doubled = Doublings() * (won ? 1 : 2);
    if (t == gtNull) {
      const long long a = won ? v : -v;
      const long long base = a / doubled;
      if (a % doubled != 0 || (base != 23 && base != 35 && base != 46 && base != 59))
        Fail(report.valueErrors, "Null value");
      if (won && HandPoints(DeclarerTricks) != HandPoints(Skat))
        Fail(report.valueErrors, "Null won with a trick");
      return;
    }
    // Suit game or Grand.
    const long long expect = static_cast<long long>(GameBaseValues[t]) * GameRecord.Multiplier *
                             doubled;
    if ((won ? v : -v) != expect) Fail(report.valueErrors, "value against its factors");
    TCardList dealt;
    MergeLists(DealtPlayers[GameRecord.Declarer], SkatCopy, dealt);
    bool with = false;
    const int m = CountMatadors(dealt, with, t);
    const int levels = GameRecord.Multiplier - GameRecord.Spitze - (GameRecord.Rum ? 1 : 0);
    if (levels < m + 1 || levels > m + 8) Fail(report.valueErrors, "multiplier");
    if (static_cast<long long>(GameBaseValues[t]) * levels < GameRecord.GameBid)
      Fail(report.valueErrors, "overbid game not caught");
    if (won && GameRecord.DeclarerPoints <= 60) Fail(report.valueErrors, "won with 60");
    if (!won && GameRecord.DeclarerPoints > 60 && GameRecord.Level == alNormal &&
        !GameRecord.SpitzeFailed && !EarlyLoss)
      Fail(report.valueErrors, "lost with 61");
  }

  void CheckScore() {
    const TScoreRow& row = ScoreList.Rows[ScoreList.RowCount];
    const int d = GameRecord.Declarer;
    const long long v = row.Value;
    CheckedArray<std::int64_t, 1, 3> delta{};
    if (GameRecord.GameType == gtRamsch) {
      delta[d] = v;
    } else {
      int scoring = GameOptions.Scoring;
      if (scoring < 1 || scoring > 4) scoring = 1;
      const bool toDeclarer = scoring <= 2 || (scoring == 3 && v < 0) || (scoring == 4 && v > 0);
      for (int s = 1; s <= 3; ++s)
        if (toDeclarer ? s == d : s != d) delta[s] = toDeclarer ? v : -v;
      if (scoring == 2 && GameRecord.GameType != gtEingepasst) {
        if (GameRecord.Won) {
          delta[d] += 50;
        } else {
          for (int s = 1; s <= 3; ++s) delta[s] += s == d ? -50 : 40;
        }
      }
    }
    if (row.GameValue != GameRecord.Value) Fail(report.scoreErrors, "row value");
    for (int s = 1; s <= 3; ++s) {
      totals_[s] += delta[s];
      if (row.Totals[s] != totals_[s]) Fail(report.scoreErrors, "totals");
    }
  }
};

}  // namespace selfplay
