// The deals the card-play tests are played with. Most tricks hold three
// cards of one suit (in the game's sense), so every card is legal however
// the hands lie; the last trick takes the leftovers.
#pragma once

#include "fixture.h"

namespace ctest {

// Kreuz, declarer seat 1 with Kreuz Bube but not Pik Bube (mit 1, with the
// skat); it takes tricks 1-4 and 10: 61 card points, the defenders 59.
inline ScriptedDeal Kreuz61() {
  ScriptedDeal d;
  d.tricks = {"Bk Bp Bh", "Bd Ak Zk", "Kk Dk 9k", "Ap Zp Kp", "8p Dp 9p",
              "Kh Ah Zh", "8h 9h Dh", "Kd Zd Ad", "8d Dd 9d", "8k 7p 7h"};
  d.skat = "7k 7d";
  return d;
}

// Kreuz, declarer seat 1 ohne 2: exactly 60 card points each side.
inline ScriptedDeal Kreuz60() {
  ScriptedDeal d;
  d.tricks = {"Bh Bk Bp", "Ak Zk Bd", "Kk Dk 9k", "Ap Zp Kp", "Dp 9p 8p",
              "Ah Zh Kh", "8h Dh 9h", "Kd Zd Ad", "8d Dd 9d", "7p 7h 7d"};
  d.skat = "8k 7k";
  return d;
}

// Kreuz, declarer seat 1 mit 1: 92 card points (Schneider), the last trick
// its own.
inline ScriptedDeal Kreuz92() {
  ScriptedDeal d;
  d.tricks = {"Bk Bp Bh", "Bd Ak Zk", "Kk Dk 9k", "Ap Zp Kp", "Dp 9p 8p",
              "Ah Zh Kh", "Dh 9h 8h", "Kd Zd Ad", "8d Dd 9d", "8k 7p 7h"};
  d.skat = "7k 7d";
  return d;
}

// Seat 1 holds every top trump and takes every trick, in Kreuz (mit 10),
// Grand (mit 4), Ramsch (Durchmarsch) and Null (lost at once).
inline ScriptedDeal AllTricksSeat1(int gameType) {
  ScriptedDeal d;
  d.gameType = gameType;
  d.tricks = {"Bk 7k Kh", "Bp Ap Dh", "Bh Zp 9h", "Bd Kp 8h", "Ak Dp 7h",
              "Zk 9p Ad", "Kk 8p Zd", "Dk 7p Kd", "9k Ah Dd", "8k Zh 9d"};
  d.skat = "8d 7d";
  return d;
}

// Kreuz, declarer seat 3 (ohne 2) takes no trick; both defenders take some.
inline ScriptedDeal DeclarerNoTrick() {
  ScriptedDeal d;
  d.declarer = 3;
  d.tricks = {"Bk Bp Bh", "Ak Bd Zk", "Kk Dk 9k", "Zp Ap Kp", "Dp 9p 8p",
              "Zh Ah Kh", "Dh 9h 8h", "Zd Ad Kd", "Dd 9d 8d", "8k 7k 7p"};
  d.skat = "7h 7d";
  return d;
}

// Null, declarer seat 1 ducks every trick.
inline ScriptedDeal NullClean() {
  ScriptedDeal d;
  d.gameType = gtNull;
  d.tricks = {"Dk Ak Kk", "9k Bk Zk", "Dp Kp Ap", "9p Zp Bp", "Dh Ah Kh",
              "9h Zh Bh", "Dd Kd Ad", "9d Bd Zd", "7k 7p 7h", "8k 8p 8h"};
  d.skat = "7d 8d";
  return d;
}

// Ramsch: seats 1 and 2 take 56 card points each, seat 3 eight (with the
// last trick and the skat).
inline ScriptedDeal RamschTie() {
  ScriptedDeal d;
  d.gameType = gtRamsch;
  d.declarer = 3;
  d.tricks = {"Bk Bp Bh", "Ak Zk Kk", "Ap Zp Kp", "Zh Ah Kh", "Zd Ad Kd",
              "9k Dk 8k", "9p Dp 8p", "9h 8h Dh", "9d 8d Dd", "7k 7p Bd"};
  d.skat = "7h 7d";
  return d;
}

// Ramsch: seat 2 takes no trick; seat 1 loses with 62 card points.
inline ScriptedDeal RamschJungfrau() {
  ScriptedDeal d;
  d.gameType = gtRamsch;
  d.declarer = 3;
  d.tricks = {"Bk Bp Bh", "Ak Zk Kk", "Ap Zp Kp", "Zh Kh Ah", "Zd Kd Ad",
              "Dk 9k 8k", "Dp 9p 8p", "8h 9h Dh", "8d 9d Dd", "7k 7p Bd"};
  d.skat = "7h 7d";
  return d;
}

}  // namespace ctest

namespace ctest {

// Grand, declarer seat 2 without a Bube (ohne 4): 81 card points.
inline ScriptedDeal GrandOhne4() {
  ScriptedDeal d;
  d.gameType = gtGrand;
  d.declarer = 2;
  d.tricks = {"Bk 7k Bp", "Bh 7p Bd", "Kk Ak Zk", "8k Dk 9k", "Kp Ap Zp",
              "8p Dp 9p", "Kh Ah Zh", "8h 9h Dh", "Kd Zd Ad", "8d 9d Dd"};
  d.skat = "7h 7d";
  return d;
}

// Ramsch: seat 1 takes all 120 card points, but seat 2 takes a trick of
// none.
inline ScriptedDeal RamschAllPointsNotAllTricks() {
  ScriptedDeal d;
  d.gameType = gtRamsch;
  d.declarer = 3;
  d.tricks = {"Bk Bp Bh", "Ak Zk Kk", "Dk 9k 8k", "Ap Zp Kp", "8p 9p 7p",
              "Ah Zh Kh", "Dh 9h 8h", "Ad Zd Kd", "Dd 9d 8d", "Bd Dp 7k"};
  d.skat = "7h 7d";
  return d;
}

}  // namespace ctest
