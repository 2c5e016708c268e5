// Derives the weights of the three rule files by measurement. For a fixed
// set of random deals it first finds, with open cards, which games each seat
// could win (every suit game and Grand after taking the skat, Null with and
// without it). Then it searches the weights: every candidate is loaded into
// the rule tables, all hands are evaluated as in the game with the Standard
// profile, the seat with the highest bid limit declares its planned game,
// and the candidate is scored by how many declared games are winnable,
// within the limits for passed deals and the mix of games. The best weights
// are printed as rule files.
//
//   bench_tune [deals] [seed] [cache file] [output folder]
//   WEIGHTS="12 10 ..." starts from other weights, ROUNDS=0 only measures.
//
// The open-card results are cached in the cache file (they take minutes);
// with an output folder the three rule files are written there.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/opencards.h"
#include "engine/unitgame.h"
#include "players/evaluate.h"
#include "players/rulefiles.h"
#include "shell/options.h"
#include "shell/paths.h"

using namespace bench;

namespace {

const int kGames[5] = {1, 2, 3, 4, 11};

struct DealRec {
  int cards[32];
  bool win[4][12] = {};  // [seat][game] with the skat taken
  bool nullSkat[4] = {}, nullHand[4] = {};
};

void Restore(const DealRec& r) {
  for (int s = 1; s <= 3; ++s) {
    Players[s] = TSpieler{};
    Players[s].SeatNo = s;
    for (int k = 0; k < 10; ++k) AddCard(Players[s], CardOf(r.cards[(s - 1) * 10 + k]));
  }
  Skat = TCardList{};
  AddCard(Skat, CardOf(r.cards[30]));
  AddCard(Skat, CardOf(r.cards[31]));
}

bool SolveFor(int seat, const TCardList& declarerHand, int game, int need) {
  std::array<std::uint32_t, 3> hs{};
  for (int s = 1; s <= 3; ++s) hs[s - 1] = s == seat ? Mask(declarerHand) : Mask(Players[s]);
  OpenCardSolver solver(hs, seat - 1, game);
  return solver.DeclarerWins(0, need);
}

void SolveDeal(DealRec& r) {
  Restore(r);
  for (int s = 1; s <= 3; ++s) {
    TCardList full;
    MergeLists(Players[s], Skat, full);
    for (int g : kGames) {
      TCardList h = full, sk;
      SimpleDiscard(h, g, sk);
      r.win[s][g] = SolveFor(s, h, g, 61 - PointSum(sk));
    }
    // Null: lay away the losers the evaluation finds, then the highest cards.
    Game.GameType = gtNull;
    SetRankTables(gtNull);
    const TCardList& o1 = Players[NextSeat(s)];
    const TCardList& o2 = Players[NextSeat(NextSeat(s))];
    TCard f, sc;
    int losers = CountBeatable(full, o1, o2, f, sc);
    TCardList h = full;
    if (losers >= 1) RemoveCard(h, f);
    if (losers >= 2) RemoveCard(h, sc);
    while (h.Count > 10) {
      SortHand(h, gtNull);
      TCard c;
      DeleteCardAt(h, 1, c);
    }
    r.nullSkat[s] = SolveFor(s, h, gtNull, 0);
    r.nullHand[s] = SolveFor(s, Players[s], gtNull, 0);
  }
}

bool LoadCache(const std::string& path, int deals, std::vector<DealRec>& recs) {
  std::ifstream in(path);
  if (!in) return false;
  recs.clear();
  for (int d = 0; d < deals; ++d) {
    DealRec r;
    for (int& c : r.cards)
      if (!(in >> c)) return false;
    for (int s = 1; s <= 3; ++s) {
      for (int g : kGames) {
        int b;
        if (!(in >> b)) return false;
        r.win[s][g] = b;
      }
      int a, b;
      if (!(in >> a >> b)) return false;
      r.nullSkat[s] = a;
      r.nullHand[s] = b;
    }
    recs.push_back(r);
  }
  return true;
}

void SaveCache(const std::string& path, const std::vector<DealRec>& recs) {
  std::ofstream out(path);
  for (const DealRec& r : recs) {
    for (int c : r.cards) out << c << ' ';
    for (int s = 1; s <= 3; ++s) {
      for (int g : kGames) out << r.win[s][g] << ' ';
      out << r.nullSkat[s] << ' ' << r.nullHand[s] << ' ';
    }
    out << '\n';
  }
}

// --- The weights -------------------------------------------------------------
// buben: the four Buben. karten: As, 10 and König of every suit (the same
// for each suit). kartenf: the four Buben, the trump suit's As down to 7,
// and any As and any 10 besides.
enum {
  bKreuz, bPik, bHerz, bKaro,
  kAs, k10, kKoenig,
  fKreuz, fPik, fHerz, fKaro, fAs, f10, fKoenig, fDame, f9, f8, f7, fAnyAs, fAny10,
  kParams
};
using Params = std::array<int, kParams>;

const char* kSuitNames[5] = {"", "Kreuz", "Pik", "Herz", "Karo"};

std::string Header(const char* name, const char* purpose) {
  return std::string("Regeldatei \"") + name + "\": " + purpose +
         "\nEintrag: #Art(Wert,Farbe)Gewicht#, nur Art 1 wird gelesen.\n"
         "Wert: 1=7 2=8 3=9 4=Bube 5=Dame 6=Koenig 7=10 8=As\n"
         "Farbe: 0=beliebig 1=Kreuz 2=Pik 3=Herz 4=Karo 5=die bewertete Farbe\n"
         "Zwischen den Eintraegen steht nie das Rautezeichen.\n"
         "Die Gewichte sind mit bench_tune auf Zufallsblaettern gemessen.\n|data|\n";
}

std::string Entry(int wert, int farbe, int weight, const std::string& note) {
  std::ostringstream o;
  o << "#1(" << wert << ',' << farbe << ')' << weight << "#  " << note << "\n";
  return o.str();
}

std::string BubenText(const Params& p) {
  std::string t = Header("buben", "Gewichte der Buben eines Blatts mit Skat.\n"
                                  "Die halbe Summe zaehlt sechsfach in den Gesamtwert.");
  for (int f = 1; f <= 4; ++f)
    t += Entry(WertBube, f, p[bKreuz + f - 1], std::string(kSuitNames[f]) + " Bube");
  return t;
}

std::string KartenText(const Params& p) {
  std::string t = Header("karten", "Gewichte der hohen Karten eines Blatts mit Skat.\n"
                                   "Die Summe zaehlt doppelt in den Gesamtwert.");
  for (int f = 1; f <= 4; ++f) t += Entry(WertAs, f, p[kAs], std::string(kSuitNames[f]) + " As");
  for (int f = 1; f <= 4; ++f) t += Entry(Wert10, f, p[k10], std::string(kSuitNames[f]) + " 10");
  if (p[kKoenig] != 0)
    for (int f = 1; f <= 4; ++f)
      t += Entry(WertKoenig, f, p[kKoenig], std::string(kSuitNames[f]) + " Koenig");
  return t;
}

std::string KartenfText(const Params& p) {
  std::string t = Header("kartenf", "Gewichte der Karten eines Blatts ohne Skat fuer ein\n"
                                    "Farbspiel in der bewerteten Farbe.");
  for (int f = 1; f <= 4; ++f)
    t += Entry(WertBube, f, p[fKreuz + f - 1], std::string(kSuitNames[f]) + " Bube");
  static const int werte[7] = {WertAs, Wert10, WertKoenig, WertDame, Wert9, Wert8, Wert7};
  static const char* names[7] = {"As", "10", "Koenig", "Dame", "9", "8", "7"};
  for (int i = 0; i < 7; ++i)
    t += Entry(werte[i], 5, p[fAs + i], std::string(names[i]) + " der Trumpffarbe");
  if (p[fAnyAs] != 0) t += Entry(WertAs, 0, p[fAnyAs], "irgendein As");
  if (p[fAny10] != 0) t += Entry(Wert10, 0, p[fAny10], "irgendeine 10");
  return t;
}

void LoadTables(const Params& p) {
  const std::string texts[3] = {BubenText(p), KartenText(p), KartenfText(p)};
  for (int i = 0; i < 3; ++i) {
    TRuleTable t;
    ParseRuleTable(texts[i], t);
    RuleTables[i + 1] = t;
  }
}

struct Score {
  double objective = 0, win = 0, passed = 0, suit = 0, grand = 0, nul = 0;
};

Score Measure(const Params& p, const std::vector<DealRec>& recs, int strength) {
  LoadTables(p);
  for (int s = 1; s <= 3; ++s) LoadSeatProfile(strength, GameOptions.Seats[s]);
  int passed = 0, declared = 0, won = 0, suit = 0, grand = 0, nul = 0;
  for (std::size_t d = 0; d < recs.size(); ++d) {
    Restore(recs[d]);
    SeedRandom(1000 + d);
    for (int s = 3; s >= 1; --s) EvaluateHand(Players[s]);
    int decl = 0;
    for (int s = 1; s <= 3; ++s)
      if (Players[s].BidLimit >= 18 && (decl == 0 || Players[s].BidLimit > Players[decl].BidLimit))
        decl = s;
    if (decl == 0) {
      ++passed;
      continue;
    }
    ++declared;
    const TSpieler& pl = Players[decl];
    int g = pl.PlannedGame;
    bool w;
    if (g == gtNull) {
      ++nul;
      w = pl.NullKind > 0 && pl.BidLimit != 46 ? recs[d].nullHand[decl] : recs[d].nullSkat[decl];
    } else {
      (g == gtGrand ? grand : suit)++;
      w = recs[d].win[decl][g];
    }
    won += w;
  }
  Score sc;
  double n = static_cast<double>(recs.size());
  sc.passed = 100.0 * passed / n;
  sc.win = declared ? 100.0 * won / declared : 0;
  sc.suit = declared ? 100.0 * suit / declared : 0;
  sc.grand = declared ? 100.0 * grand / declared : 0;
  sc.nul = declared ? 100.0 * nul / declared : 0;
  double penalty = 0;
  // Passed deals are held near 7.5 %, so that a candidate cannot win by
  // letting weaker hands pass; what counts is which seat declares what.
  double off = std::abs(sc.passed - 7.5) - 0.75;
  if (off > 0) penalty += 3 * off;
  if (sc.grand < 15) penalty += 15 - sc.grand;
  if (sc.nul < 2.5) penalty += 2.5 - sc.nul;
  if (sc.suit < 55) penalty += 55 - sc.suit;
  sc.objective = sc.win - penalty;
  return sc;
}

void Print(const char* what, const Score& s) {
  std::printf("%s: winnable %.1f%%, passed %.1f%%, suit %.1f%%, Grand %.1f%%, Null %.1f%% "
              "(objective %.2f)\n",
              what, s.win, s.passed, s.suit, s.grand, s.nul, s.objective);
  std::fflush(stdout);
}

// Weights a reader can follow: a higher card never weighs less.
bool Ordered(const Params& p) {
  for (int i = bKreuz; i < bKaro; ++i)
    if (p[i] < p[i + 1]) return false;
  for (int i = fKreuz; i < fKaro; ++i)
    if (p[i] < p[i + 1]) return false;
  for (int i = fAs; i < f7; ++i)
    if (p[i] < p[i + 1]) return false;
  if (p[kAs] < p[k10] || p[k10] < p[kKoenig] || p[fAnyAs] < p[fAny10]) return false;
  for (int v : p)
    if (v < 0) return false;
  return true;
}

// The shipped weights as a starting point.
Params Start() {
  return Params{12, 10, 8, 7, 5, 3, 0, 5, 4, 3, 3, 4, 3, 2, 2, 1, 1, 1, 0, 0};
}

}  // namespace

int main(int argc, char** argv) {
  int deals = argc > 1 ? std::atoi(argv[1]) : 800;
  unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 77;
  std::string cache = argc > 3 ? argv[3] : "tune_cache.txt";
  std::string outDir = argc > 4 ? argv[4] : "";
  DataDir = "/tmp";
  SetErrorLogPath("/dev/null");
  InitGameTables();
  CloseProtocolFile();
  ProgramDir = std::string(SKAT_SOURCE_DIR);
  GameOptions = DefaultGameOptions();

  std::vector<DealRec> recs;
  if (!LoadCache(cache, deals, recs)) {
    SeedRandom(seed);
    recs.clear();
    for (int d = 0; d < deals; ++d) {
      FillDeck(Deck);
      ShuffleCards(Deck.List);
      DealRec r;
      for (int i = 0; i < 32; ++i) r.cards[i] = CardIndex(Deck.List.Cards[i + 1]);
      SolveDeal(r);
      recs.push_back(r);
      if ((d + 1) % 50 == 0) {
        std::printf("solved %d deals\n", d + 1);
        std::fflush(stdout);
      }
    }
    SaveCache(cache, recs);
  }
  int any = 0;
  for (const DealRec& r : recs)
    for (int s = 1; s <= 3; ++s) {
      bool w = r.nullSkat[s] || r.nullHand[s];
      for (int g : kGames) w = w || r.win[s][g];
      any += w;
    }
  std::printf("%zu deals; a seat has some winnable game in %.1f%% of the hands\n", recs.size(),
              100.0 * any / (3.0 * recs.size()));

  // WEIGHTS="w1 w2 ..." starts from other weights; ROUNDS=0 only measures.
  Params best = Start();
  if (const char* w = std::getenv("WEIGHTS")) {
    std::istringstream in(w);
    for (int& v : best) in >> v;
  }
  int rounds = std::getenv("ROUNDS") ? std::atoi(std::getenv("ROUNDS")) : 12;
  Score bestScore = Measure(best, recs, 2);
  Print("start", bestScore);
  // Coordinate search: each weight a step up or down while that helps.
  for (int round = 0; round < rounds; ++round) {
    bool improved = false;
    for (int i = 0; i < kParams; ++i)
      for (int step : {1, -1, 2, -2}) {
        Params cand = best;
        cand[i] += step;
        if (cand[i] > 30 || !Ordered(cand)) continue;
        Score sc = Measure(cand, recs, 2);
        if (sc.objective > bestScore.objective + 1e-9) {
          best = cand;
          bestScore = sc;
          improved = true;
        }
      }
    std::printf("round %d: ", round + 1);
    Print("best", bestScore);
    if (!improved) break;
  }
  std::printf("weights:");
  for (int v : best) std::printf(" %d", v);
  std::printf("\n");
  for (int strength = 1; strength <= 3; ++strength) {
    static const char* names[4] = {"", "Anfaenger", "Standard", "Profi"};
    Print(names[strength], Measure(best, recs, strength));
  }
  if (!outDir.empty()) {
    std::ofstream(outDir + "/buben.zsd") << BubenText(best);
    std::ofstream(outDir + "/karten.zsd") << KartenText(best);
    std::ofstream(outDir + "/kartenf.zsd") << KartenfText(best);
  }
  return 0;
}
