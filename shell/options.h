// The user's settings: the rules with the three seats (options.dat) and the
// display, sound and music settings (options2.dat). Both files are raw
// little-endian records; the codec below is the only place that knows their
// byte layout, and save games and the network rules reuse it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl.h"

// Record sizes in the files.
inline constexpr std::size_t kSeatSettingsSize = 181;
inline constexpr std::size_t kGameOptionsSize = 598;
// Bytes 0..592: the rules and the seats, without the five hint switches.
inline constexpr std::size_t kGameRulesSize = 593;
inline constexpr std::size_t kDisplayOptionsSize = 76;

inline constexpr int kSeatNameCapacity = 100;
inline constexpr int kSeatReservedSize = 40;
// Opponents installed below data/enemies/, numbered 1..kOpponentCount.
inline constexpr int kOpponentCount = 20;

// One seat: name, playing strength, opponent, last series result and the
// computer-profile values copied from the profile file.
struct TSeatSettings {
  std::string Name;                                  // at most 100 characters
  std::array<std::uint8_t, kSeatNameCapacity> NameBytes{};  // the name area as read
  std::int32_t Strength = 0;     // 1 "Anfänger", 2 "Standard", 3 "Profi"
  std::int32_t OpponentNo = 0;   // 1..20, the folder below data/enemies/
  std::int32_t SeriesScore = 0;  // result of the last finished series
  std::int32_t reizen = 0;
  std::int32_t reizenr = 0;
  std::int32_t wahrs = 0;
  std::int32_t wahr0 = 0;
  std::int32_t kont = 0;
  std::int32_t wafe = 0;
  std::int32_t krafe = 0;
  std::array<std::uint8_t, kSeatReservedSize> Reserved{};  // kept as read
};

struct TGameOptions {
  bool StandardRules = false;
  std::int32_t Scoring = 0;       // 1 Standard, 2 Turnier, 3 nur Minus, 4 nur Plus
  bool OwnGameCount = false;
  std::int32_t GameCount = 0;     // 18, 36, 72 or the own number
  std::int32_t FirstDealer = 0;   // 1..3, 0 random
  bool MitRum = false;
  bool MitSpitze = false;
  bool GrandCounts20 = false;
  bool KontraRe = false;
  bool KontraLevel1 = false;
  bool KontraLevel2 = false;
  bool KontraLevel3 = false;
  bool KontraAfterAnnounce = false;
  bool BockRamsch = false;
  std::int32_t BockRounds = 0;    // 1 "Keine" .. 5 "Drei Runden"
  std::int32_t RamschRounds = 0;
  bool BockOnPassed = false;
  bool BockOnKontraLost = false;
  bool BockOnGrandHandLost = false;
  bool BockOnGrandHandWon = false;
  bool RamschIfNoBid = false;
  bool BockOn6060 = false;
  bool BockOver100 = false;
  bool BockOnSchneider = false;
  bool BockAtSeriesEnd = false;
  bool PushJacksAllowed = false;
  bool JungfrauAllowed = false;
  bool GrandHandAllowed = false;
  bool DurchmarschAllowed = false;
  bool RamschSkatToMostPoints = false;
  bool PlayForMoney = false;
  std::int32_t MoneyTariff = 0;   // 1 "1/10 Cent" .. 4 "1 Cent"
  CheckedArray<TSeatSettings, 1, 3> Seats;  // 1 left, 2 right, 3 the human
  bool ShowTrumpCount = false;
  bool CardsVisible = false;
  bool SuggestCard = false;
  bool SuggestGame = false;
  bool HintsOn = false;
};

struct TDisplayOptions {
  bool CardLayout = false;        // True fan, False side by side
  bool SoundOn = false;
  bool SoundOnCopy = false;
  std::int32_t SoundLevel = 0;    // 1..6, 6 "Aus"
  std::int32_t SoundTexts = 0;    // 1..3
  std::int32_t Music = 0;         // 1 all, 2..7 one track, 8 "Aus"
  std::int32_t BidSpeed = 0;      // 1..5
  std::int32_t CardShowTime = 0;  // 1..5
  std::int32_t AnimationSpeed = 0;  // 1..5
  std::int32_t Animations = 0;    // 1..3
  std::int32_t CardHighlight = 0;  // 1..6
  std::int32_t Table = 0;         // 1..4
  std::int32_t Dealing = 0;       // 1..3
  std::int32_t CardBack = 0;      // 1..3
  std::int32_t DeckPicture = 0;   // 1 French, 2 German
  std::int32_t SortButtons = 0;   // 1 on, 2 off
  std::int32_t FullScreenMode = 0;  // 1-based index into the display modes
  std::int32_t WindowSize = 0;    // 1..6 into WindowSizes, 0 never set
  bool FullScreen = false;
  std::int32_t TextureDetail = 0;  // 1..3
  std::int32_t Filter = 0;        // 1..4
  std::int32_t GeomDetail = 0;    // 1..5
};

// --- Codec -----------------------------------------------------------------
void EncodeSeatSettings(ByteWriter& w, const TSeatSettings& s);
TSeatSettings DecodeSeatSettings(ByteReader& r);
// The rules and the seats (bytes 0..592), as save games hold them.
void EncodeGameRules(ByteWriter& w, const TGameOptions& o);
// Reads bytes 0..592 into o; the hint switches of o stay as they are.
void DecodeGameRules(ByteReader& r, TGameOptions& o);
std::vector<std::uint8_t> EncodeGameOptions(const TGameOptions& o);
TGameOptions DecodeGameOptions(ByteReader& r);
std::vector<std::uint8_t> EncodeDisplayOptions(const TDisplayOptions& o);
TDisplayOptions DecodeDisplayOptions(ByteReader& r);

// --- Valid ranges ----------------------------------------------------------
// Brings every field into its valid range, so that no value from a file can
// index outside a list or name a missing folder.
void ClampSeatSettings(TSeatSettings& s, int seat);
void ClampGameOptions(TGameOptions& o);
// WindowSize 0 ("never set") is kept for the reader's first-run reset.
void ClampDisplayOptions(TDisplayOptions& o);
// FullScreenMode into 1..modeCount once the display modes are known
// (1 when there are none).
void ClampFullScreenMode(TDisplayOptions& o, int modeCount);

// --- Defaults --------------------------------------------------------------
// Standard rules that play at once: three named seats of strength 2,
// 36 games, hints off.
TGameOptions DefaultGameOptions();
// A 640 x 480 window with sound, music and animations on.
TDisplayOptions DefaultDisplayOptions();

// --- The settings and their files -----------------------------------------
extern TGameOptions GameOptions;
extern TDisplayOptions DisplayOptions;
// The picture folder below data/bilder/: TextureDetail limited to 1..3.
extern int TextureFolder;
// The "/n" reset has been applied in this run.
extern bool NoArgResetDone;

std::string OptionsPath();   // DataDir + "/options.dat"
std::string Options2Path();  // DataDir + "/options2.dat"

// Read options.dat into GameOptions. A missing file leaves GameOptions as it
// is; a short or unreadable one is logged to errors.txt and also leaves it.
// Returns whether the file was read.
bool ReadOptions();
bool ReadOptionsFrom(const std::string& path, TGameOptions& o);
// Write GameOptions to options.dat (atomically). A failure is logged.
bool WriteOptions();
bool WriteOptionsTo(const std::string& path, const TGameOptions& o);

// Read options2.dat into DisplayOptions, then the fix-ups: TextureFolder,
// and the reset to a silent 640 x 480 window on the first run (WindowSize 0)
// or once per run with the command-line switch "/n".
bool ReadOptions2();
bool ReadOptions2From(const std::string& path, TDisplayOptions& o);
// Write DisplayOptions to options2.dat unless DisplayModeFailed.
bool WriteOptions2();
bool WriteOptions2To(const std::string& path, const TDisplayOptions& o);
