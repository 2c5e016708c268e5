// Shared records of the game: the card, card lists and the deck, the seat
// record, the facts of one deal, the bidding roles, the rule tables and the
// self-play statistics. Everything here is a plain value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl.h"

// --- Card codes -------------------------------------------------------------
// TCard.Wert: 1 = 7, 2 = 8, 3 = 9, 4 = Bube, 5 = Dame, 6 = König, 7 = 10, 8 = As.
inline constexpr int Wert7 = 1;
inline constexpr int Wert8 = 2;
inline constexpr int Wert9 = 3;
inline constexpr int WertBube = 4;
inline constexpr int WertDame = 5;
inline constexpr int WertKoenig = 6;
inline constexpr int Wert10 = 7;
inline constexpr int WertAs = 8;

// TCard.Farbe: a smaller number is the higher suit.
inline constexpr int FarbeKreuz = 1;
inline constexpr int FarbePik = 2;
inline constexpr int FarbeHerz = 3;
inline constexpr int FarbeKaro = 4;
// In the suit filters and counters: the trumps of the current game.
inline constexpr int SuitTrump = 6;

// --- Game types (TGameType) -------------------------------------------------
using TGameType = std::int32_t;
inline constexpr TGameType gtUeberreizt = 0;  // overbid or "Kein Spiel"; no game yet
inline constexpr TGameType gtKreuz = 1;
inline constexpr TGameType gtPik = 2;
inline constexpr TGameType gtHerz = 3;
inline constexpr TGameType gtKaro = 4;
inline constexpr TGameType gtNull = 10;
inline constexpr TGameType gtGrand = 11;
inline constexpr TGameType gtRamsch = 12;
inline constexpr TGameType gtEingepasst = 100;  // all passed

inline constexpr bool IsSuitGame(int t) { return t >= 1 && t <= 4; }

// --- Announcement levels (TAnnounceLevel) -----------------------------------
using TAnnounceLevel = std::uint8_t;
inline constexpr TAnnounceLevel alNormal = 0;
inline constexpr TAnnounceLevel alSchneider = 1;
inline constexpr TAnnounceLevel alSchneiderAngesagt = 2;
inline constexpr TAnnounceLevel alSchwarz = 3;
inline constexpr TAnnounceLevel alSchwarzAngesagt = 4;
inline constexpr TAnnounceLevel alOffen = 5;

// --- Seat kinds (TSpieler.Kind) ---------------------------------------------
inline constexpr std::uint8_t skComputer = 0;
inline constexpr std::uint8_t skHuman = 1;
inline constexpr std::uint8_t skRemote = 2;

// --- Cards and card lists ---------------------------------------------------
// 0 in either field means no card.
struct TCard {
  std::int32_t Wert = 0;
  std::int32_t Farbe = 0;
  bool operator==(const TCard&) const = default;
};

inline constexpr int MaxListCards = 80;

// Everything of a card list but its cards. Its evaluation area
// (PlannedGame .. NullLosers) means something only in a seat's hand, where
// the hand evaluation writes it; a copy of a list carries it along with the
// void and inferred flags.
struct TCardListFields {
  std::int32_t Count = 0;

  // Evaluation area (filled by the computer players' hand evaluation).
  TGameType PlannedGame = 0;
  std::int32_t CombinedValue = 0;
  std::int32_t BubenValue = 0;
  std::int32_t KartenValue = 0;
  CheckedArray<std::int32_t, 1, 16> GameValues;  // by game type
  std::int32_t HandStrength = 0;
  std::int32_t Points = 0;
  std::int32_t Multiplier = 0;
  std::int32_t GameValue = 0;
  std::int32_t BidLimit = 0;
  std::int32_t NullKind = 0;
  CheckedArray<bool, 1, 4> PlanFlags;  // 1 Hand, 2 Schneider, 3 Schwarz, 4 Offen
  CheckedArray<TCard, 1, 2> NullDiscard;
  std::int32_t NullLosers = 0;

  // By suit code (6 = the trumps): the seat has shown it holds none.
  CheckedArray<bool, 1, 6> Voids;
  // [suit code][observer seat]: the observer may infer this seat holds none.
  CheckedArray<CheckedArray<bool, 1, 3>, 1, 6> Inferred;
};

// The card slots 1..MaxListCards of a list, checked like CheckedArray but
// left unwritten when made: the computer players make and copy thousands of
// lists per deal, and only the slots up to Count are ever read.
struct TCardSlots {
  static constexpr int Low = 1;
  static constexpr int High = MaxListCards;
  static constexpr int Size = MaxListCards;
  union {
    std::array<TCard, MaxListCards> items;
  };

  TCardSlots() {}
  TCard& operator[](long long i) {
    if (i < 1 || i > MaxListCards) RaiseRangeError(i, 1, MaxListCards);
    return items[static_cast<std::size_t>(i - 1)];
  }
  const TCard& operator[](long long i) const {
    if (i < 1 || i > MaxListCards) RaiseRangeError(i, 1, MaxListCards);
    return items[static_cast<std::size_t>(i - 1)];
  }
};

// A card list. Lists are copied all the time and seldom hold more than a
// dozen cards, so a copy takes only the filled slots; the slots above Count
// are undefined.
struct TCardList : TCardListFields {
  TCardSlots Cards;  // slots above Count undefined

  TCardList() = default;
  TCardList(const TCardList& o) : TCardListFields(o) { CopyCards(o); }
  TCardList& operator=(const TCardList& o) {
    if (this != &o) {
      TCardListFields::operator=(o);
      CopyCards(o);
    }
    return *this;
  }

private:
  void CopyCards(const TCardList& o) {
    const int n = o.Count < 0 ? 0 : o.Count > MaxListCards ? MaxListCards : o.Count;
    for (int i = 0; i < n; ++i) Cards.items[i] = o.Cards.items[i];
  }
};

// A card pile holding one list: the deck of a local game and of a network deal.
class TStapel {
public:
  TCardList List;
};

// One seat: its hand (a complete card list, so every list operation accepts
// a seat), its presentation and how it is played.
struct TSpieler : TCardList {
  std::uint8_t Kind = skComputer;  // skComputer, skHuman, skRemote
  std::int32_t NetId = 0;
  std::string BubbleText;    // speech-bubble line 1
  std::string BubbleText2;   // speech-bubble line 2
  bool BubbleActive = false;   // this seat spoke last
  bool Bubble2Active = false;  // this seat set line 2 last
  std::int32_t SeatNo = 0;     // 1..3, set at every deal
};

// --- The facts of one deal --------------------------------------------------
struct TGameRecord {
  CheckedArray<std::int32_t, 1, 3> Bids;
  std::int32_t GameBid = 0;
  std::int32_t Declarer = 0;
  std::int32_t Multiplier = 0;
  TGameType GameType = 0;
  TGameType OverbidType = 0;
  std::int32_t Spitze = 0;
  TAnnounceLevel Level = alNormal;
  bool Hand = false;
  std::int32_t Value = 0;
  bool Won = false;
  std::int32_t DeclarerPoints = 0;
  std::int32_t DefenderPoints = 0;
  bool Ramsch = false;
  bool Schieben = false;
  bool Bock = false;
  std::int32_t SkatPasses = 0;
  CheckedArray<bool, 1, 3> NoTrick;
  CheckedArray<bool, 1, 3> JungfrauSaid;
  std::int32_t Pushes = 0;
  std::int32_t JungfrauLoser = 0;
  std::int32_t KontraLevel = 0;
  bool SpitzeFailed = false;
  bool Rum = false;
};

// --- The bidding roles ------------------------------------------------------
class TReizen {
public:
  std::int32_t Geben = 0;   // dealer
  std::int32_t Hoeren = 0;  // listener; at the start Vorhand
  std::int32_t Sagen = 0;   // bidder; at the start Mittelhand
  std::int32_t Bid = 0;     // current bid, 0 before the first
  bool SagenTurn = false;   // the bidder is to name the next bid
  std::int32_t Round = 0;   // 1..3

  // Roles of a new deal; see unitgame.cpp.
  void Start(int dealer);
};

// --- Rule tables ------------------------------------------------------------
struct TSkatTables {
  CheckedArray<std::int32_t, 1, 200> BidValues;  // 1..BidCount ascending, rest 0
  std::int32_t BidCount = 0;
  std::int32_t NextBid = 0;  // bids named so far; next is BidValues[NextBid + 1]
  CheckedArray<std::int32_t, 1, 8> CardPoints;  // by Wert
  CheckedArray<std::int32_t, 1, 8> CardRank;    // computer comparison rank by Wert
};

// --- Self-play statistics ---------------------------------------------------
struct TPlayerStats {
  std::int32_t Score = 0;
  std::int32_t Games = 0;
  std::int32_t Won = 0;
  std::int32_t Lost = 0;
  std::int32_t RamschGames = 0;
  std::int32_t RamschValues = 0;
  std::int32_t SuitGames = 0;
  std::int32_t SuitWon = 0;
  std::int32_t SuitLost = 0;
  std::int32_t NullGames = 0;
  std::int32_t NullWon = 0;
  std::int32_t NullLost = 0;
  std::int32_t GrandGames = 0;
  std::int32_t GrandWon = 0;
  std::int32_t GrandLost = 0;
  std::int32_t SuitWonValues = 0;
  std::int32_t SuitLostValues = 0;
  std::int32_t NullWonValues = 0;
  std::int32_t NullLostValues = 0;
  std::int32_t GrandWonValues = 0;
  std::int32_t GrandLostValues = 0;
  std::int32_t PassedGames = 0;
  std::int32_t Overbids = 0;
  std::int32_t AcesDealt = 0;
  std::int32_t TensDealt = 0;
  std::int32_t JacksDealt = 0;
};

// --- Score list -------------------------------------------------------------
// One game of the series (285 bytes in save games).
struct TScoreRow {
  std::int32_t Value = 0;      // booked to the totals: GameValue + Bonus
  std::int32_t GameValue = 0;  // negative when lost
  std::int32_t Bonus = 0;      // always 0
  std::int32_t Reserved1 = 0;
  std::string Remark;          // string[255]
  std::uint8_t Reserved2 = 0;
  CheckedArray<std::int32_t, 1, 3> Totals;  // running totals after this game
};

// The score list: rows 0..RowCount, row 0 stays all zero.
struct TListe {
  std::vector<TScoreRow> Rows;
  std::array<std::uint8_t, 28> Reserved{};  // travels with save games
  std::int32_t RowCount = 0;
  std::string ResultText;  // first line of the last evaluation
  std::string ValueText;   // second line of the last evaluation
};
