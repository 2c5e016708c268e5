/*
 * Holds the game and display settings and moves them between memory and two fixed-layout binary
 * files. Reading checks that the file is long enough, decodes it field by field, brings the values
 * into their valid ranges and only then replaces the caller's settings; writing encodes the record
 * and hands it over in one piece. The records carry no field tags, so each encoder and its decoder
 * must list the same fields in the same order and width. The globals start with the defaults and
 * keep their values when a read fails.
 */
#include "shell/options.h"

#include <algorithm>

#include "shell/paths.h"
#include "view/modestate.h"

TGameOptions GameOptions = DefaultGameOptions();
TDisplayOptions DisplayOptions = DefaultDisplayOptions();
// Follows the detail level in the display file; it stays 1 until ReadOptions2From has read one
// successfully.
int TextureFolder = 1;
// Set by the first forced reset in ReadOptions2From, so that "/n" does not override the settings
// again on later reads in the same run.
bool NoArgResetDone = false;

// --- Codec -----------------------------------------------------------------

void EncodeSeatSettings(ByteWriter& w, const TSeatSettings& s) {
  // The writer may already hold other data, so the size check at the end measures from here and
  // not from zero.
  const std::size_t start = w.bytes.size();
  // The name area keeps the bytes behind the name as they were read.
  const std::size_t len = std::min<std::size_t>(s.Name.size(), kSeatNameCapacity);
  w.u8(static_cast<std::uint8_t>(len));
  // The area always has its full width. If "Spieler 1" is renamed "Anna", the first four bytes
  // come from Name and the old "ler 1" still follows from NameBytes; the length byte 4 tells the
  // reader where the name ends.
  for (std::size_t i = 0; i < kSeatNameCapacity; ++i)
    w.u8(i < len ? static_cast<std::uint8_t>(s.Name[i]) : s.NameBytes[i]);
  w.i32(s.Strength);
  w.i32(s.OpponentNo);
  w.i32(s.SeriesScore);
  w.i32(s.reizen);
  w.i32(s.reizenr);
  w.i32(s.wahrs);
  w.i32(s.wahr0);
  w.i32(s.kont);
  w.i32(s.wafe);
  w.i32(s.krafe);
  // These bytes have no meaning here but are carried from file to file unchanged, and they count
  // towards the record size.
  for (std::uint8_t b : s.Reserved) w.u8(b);
  // Catches a field added, dropped or widened without adjusting the size constant, before a record
  // with shifted fields can reach the disk.
  if (w.bytes.size() - start != kSeatSettingsSize)
    throw ERangeError("seat record size");
}

TSeatSettings DecodeSeatSettings(ByteReader& r) {
  TSeatSettings s;
  // A damaged length byte is cut to the capacity, so the assign below cannot read past NameBytes.
  const std::size_t len = std::min<std::size_t>(r.u8(), kSeatNameCapacity);
  // The whole area is read whatever the length says; otherwise Strength and all later fields would
  // be taken from the wrong offset.
  for (auto& b : s.NameBytes) b = r.u8();
  s.Name.assign(reinterpret_cast<const char*>(s.NameBytes.data()), len);
  s.Strength = r.i32();
  s.OpponentNo = r.i32();
  s.SeriesScore = r.i32();
  s.reizen = r.i32();
  s.reizenr = r.i32();
  s.wahrs = r.i32();
  s.wahr0 = r.i32();
  s.kont = r.i32();
  s.wafe = r.i32();
  s.krafe = r.i32();
  for (auto& b : s.Reserved) b = r.u8();
  return s;
}

// Appends the rules block to a writer that may already hold data, seats 1 to 3 last. The on-screen
// aids such as HintsOn are not part of it; EncodeGameOptions adds them behind the block.
void EncodeGameRules(ByteWriter& w, const TGameOptions& o) {
  const std::size_t start = w.bytes.size();
  w.boolean(o.StandardRules);
  w.i32(o.Scoring);
  w.boolean(o.OwnGameCount);
  w.i32(o.GameCount);
  w.i32(o.FirstDealer);
  w.boolean(o.MitRum);
  w.boolean(o.MitSpitze);
  w.boolean(o.GrandCounts20);
  w.boolean(o.KontraRe);
  w.boolean(o.KontraLevel1);
  w.boolean(o.KontraLevel2);
  w.boolean(o.KontraLevel3);
  w.boolean(o.KontraAfterAnnounce);
  w.boolean(o.BockRamsch);
  w.i32(o.BockRounds);
  w.i32(o.RamschRounds);
  w.boolean(o.BockOnPassed);
  w.boolean(o.BockOnKontraLost);
  w.boolean(o.BockOnGrandHandLost);
  w.boolean(o.BockOnGrandHandWon);
  w.boolean(o.RamschIfNoBid);
  w.boolean(o.BockOn6060);
  w.boolean(o.BockOver100);
  w.boolean(o.BockOnSchneider);
  w.boolean(o.BockAtSeriesEnd);
  w.boolean(o.PushJacksAllowed);
  w.boolean(o.JungfrauAllowed);
  w.boolean(o.GrandHandAllowed);
  w.boolean(o.DurchmarschAllowed);
  w.boolean(o.RamschSkatToMostPoints);
  w.boolean(o.PlayForMoney);
  w.i32(o.MoneyTariff);
  for (int seat = 1; seat <= 3; ++seat) EncodeSeatSettings(w, o.Seats[seat]);
  if (w.bytes.size() - start != kGameRulesSize) throw ERangeError("rules record size");
}

// Fills only the rules fields of `o` and leaves the five switches that DecodeGameOptions reads
// afterwards as they were. Values arrive unchecked; ClampGameOptions has to follow before they are
// used.
void DecodeGameRules(ByteReader& r, TGameOptions& o) {
  o.StandardRules = r.boolean();
  o.Scoring = r.i32();
  o.OwnGameCount = r.boolean();
  o.GameCount = r.i32();
  o.FirstDealer = r.i32();
  o.MitRum = r.boolean();
  o.MitSpitze = r.boolean();
  o.GrandCounts20 = r.boolean();
  o.KontraRe = r.boolean();
  o.KontraLevel1 = r.boolean();
  o.KontraLevel2 = r.boolean();
  o.KontraLevel3 = r.boolean();
  o.KontraAfterAnnounce = r.boolean();
  o.BockRamsch = r.boolean();
  o.BockRounds = r.i32();
  o.RamschRounds = r.i32();
  o.BockOnPassed = r.boolean();
  o.BockOnKontraLost = r.boolean();
  o.BockOnGrandHandLost = r.boolean();
  o.BockOnGrandHandWon = r.boolean();
  o.RamschIfNoBid = r.boolean();
  o.BockOn6060 = r.boolean();
  o.BockOver100 = r.boolean();
  o.BockOnSchneider = r.boolean();
  o.BockAtSeriesEnd = r.boolean();
  o.PushJacksAllowed = r.boolean();
  o.JungfrauAllowed = r.boolean();
  o.GrandHandAllowed = r.boolean();
  o.DurchmarschAllowed = r.boolean();
  o.RamschSkatToMostPoints = r.boolean();
  o.PlayForMoney = r.boolean();
  o.MoneyTariff = r.i32();
  for (int seat = 1; seat <= 3; ++seat) o.Seats[seat] = DecodeSeatSettings(r);
}

std::vector<std::uint8_t> EncodeGameOptions(const TGameOptions& o) {
  ByteWriter w;
  EncodeGameRules(w, o);
  w.boolean(o.ShowTrumpCount);
  w.boolean(o.CardsVisible);
  w.boolean(o.SuggestCard);
  w.boolean(o.SuggestGame);
  w.boolean(o.HintsOn);
  if (w.bytes.size() != kGameOptionsSize) throw ERangeError("options record size");
  // `bytes` is a member of the local writer, so a plain return would copy it; the explicit move
  // hands the buffer over.
  return std::move(w.bytes);
}

TGameOptions DecodeGameOptions(ByteReader& r) {
  TGameOptions o;
  DecodeGameRules(r, o);
  o.ShowTrumpCount = r.boolean();
  o.CardsVisible = r.boolean();
  o.SuggestCard = r.boolean();
  o.SuggestGame = r.boolean();
  o.HintsOn = r.boolean();
  return o;
}

std::vector<std::uint8_t> EncodeDisplayOptions(const TDisplayOptions& o) {
  ByteWriter w;
  w.boolean(o.CardLayout);
  w.boolean(o.SoundOn);
  w.boolean(o.SoundOnCopy);
  w.i32(o.SoundLevel);
  w.i32(o.SoundTexts);
  w.i32(o.Music);
  w.i32(o.BidSpeed);
  w.i32(o.CardShowTime);
  w.i32(o.AnimationSpeed);
  w.i32(o.Animations);
  w.i32(o.CardHighlight);
  w.i32(o.Table);
  w.i32(o.Dealing);
  w.i32(o.CardBack);
  w.i32(o.DeckPicture);
  w.i32(o.SortButtons);
  w.i32(o.FullScreenMode);
  w.i32(o.WindowSize);
  w.boolean(o.FullScreen);
  w.i32(o.TextureDetail);
  w.i32(o.Filter);
  w.i32(o.GeomDetail);
  if (w.bytes.size() != kDisplayOptionsSize) throw ERangeError("display record size");
  return std::move(w.bytes);
}

// Returns the values exactly as stored. ReadOptions2From depends on that, because it looks at the
// raw detail level before clamping.
TDisplayOptions DecodeDisplayOptions(ByteReader& r) {
  TDisplayOptions o;
  o.CardLayout = r.boolean();
  o.SoundOn = r.boolean();
  o.SoundOnCopy = r.boolean();
  o.SoundLevel = r.i32();
  o.SoundTexts = r.i32();
  o.Music = r.i32();
  o.BidSpeed = r.i32();
  o.CardShowTime = r.i32();
  o.AnimationSpeed = r.i32();
  o.Animations = r.i32();
  o.CardHighlight = r.i32();
  o.Table = r.i32();
  o.Dealing = r.i32();
  o.CardBack = r.i32();
  o.DeckPicture = r.i32();
  o.SortButtons = r.i32();
  o.FullScreenMode = r.i32();
  o.WindowSize = r.i32();
  o.FullScreen = r.boolean();
  o.TextureDetail = r.i32();
  o.Filter = r.i32();
  o.GeomDetail = r.i32();
  return o;
}

// --- Valid ranges ----------------------------------------------------------

namespace {
void Clamp(std::int32_t& v, std::int32_t lo, std::int32_t hi) { v = std::clamp(v, lo, hi); }
}  // namespace

// `seat` must be 1..3, since it selects the default entry that replaces a bad opponent number: on
// seat 2 a stored 0 becomes 2. Strength, in contrast, moves to the nearest limit.
void ClampSeatSettings(TSeatSettings& s, int seat) {
  if (s.Name.size() > kSeatNameCapacity) s.Name.resize(kSeatNameCapacity);
  Clamp(s.Strength, 1, 3);
  // A number outside the installed opponents takes the seat's default head.
  if (s.OpponentNo < 1 || s.OpponentNo > kOpponentCount)
    s.OpponentNo = DefaultGameOptions().Seats[seat].OpponentNo;
}

void ClampGameOptions(TGameOptions& o) {
  Clamp(o.Scoring, 1, 4);
  // With an own count anything from 1 to 999 stands, so 50 stays 50 and 1200 becomes 999. Without
  // it only 18, 36 and 72 are allowed, and 50 falls back to 36.
  if (o.OwnGameCount) {
    Clamp(o.GameCount, 1, 999);
  } else if (o.GameCount != 18 && o.GameCount != 36 && o.GameCount != 72) {
    o.GameCount = 36;
  }
  Clamp(o.FirstDealer, 0, 3);
  Clamp(o.BockRounds, 1, 5);
  Clamp(o.RamschRounds, 1, 5);
  Clamp(o.MoneyTariff, 1, 4);
  for (int seat = 1; seat <= 3; ++seat) ClampSeatSettings(o.Seats[seat], seat);
}

// Run on every display record read from disk. Most fields move to the nearest limit; WindowSize
// does not, so 7 becomes 4 rather than 6, and 0 passes through for ReadOptions2From to detect.
void ClampDisplayOptions(TDisplayOptions& o) {
  Clamp(o.SoundLevel, 1, 6);
  Clamp(o.SoundTexts, 1, 3);
  Clamp(o.Music, 1, 8);
  Clamp(o.BidSpeed, 1, 5);
  Clamp(o.CardShowTime, 1, 5);
  Clamp(o.AnimationSpeed, 1, 5);
  Clamp(o.Animations, 1, 3);
  Clamp(o.CardHighlight, 1, 6);
  Clamp(o.Table, 1, 4);
  Clamp(o.Dealing, 1, 3);
  Clamp(o.CardBack, 1, 3);
  Clamp(o.DeckPicture, 1, 2);
  Clamp(o.SortButtons, 1, 2);
  // The list's selection is a 16-bit field; the upper bound by the real
  // number of modes comes with ClampFullScreenMode.
  Clamp(o.FullScreenMode, 1, 32767);
  // 0 means "never set" and is reset by the reader; anything else outside
  // the list takes the fallback size.
  if (o.WindowSize < 0 || o.WindowSize > 6) o.WindowSize = 4;
  Clamp(o.TextureDetail, 1, 3);
  Clamp(o.Filter, 1, 4);
  Clamp(o.GeomDetail, 1, 5);
}

void ClampFullScreenMode(TDisplayOptions& o, int modeCount) {
  // An empty mode list still gives the range 1..1, because std::clamp requires that the lower
  // bound not exceed the upper. With 8 modes a stored 12 becomes 8; with none it becomes 1.
  Clamp(o.FullScreenMode, 1, std::max(1, modeCount));
}

// --- Defaults --------------------------------------------------------------

TGameOptions DefaultGameOptions() {
  // Fields not assigned below keep the initial values that TGameOptions gives them.
  TGameOptions o;
  o.StandardRules = true;
  o.Scoring = 2;  // the standard rules score as a tournament
  o.OwnGameCount = false;
  o.GameCount = 36;
  o.FirstDealer = 0;
  o.KontraLevel1 = true;
  o.KontraAfterAnnounce = true;
  o.BockRounds = 1;
  o.RamschRounds = 1;
  o.MoneyTariff = 1;
  const char* names[] = {"Spieler 1", "Spieler 2", "Spieler 3"};
  // Seat 3 is the human, whose voice and remarks come from opponent 1.
  const int heads[] = {1, 2, 1};
  for (int seat = 1; seat <= 3; ++seat) {
    TSeatSettings& s = o.Seats[seat];
    s.Name = names[seat - 1];
    // Mirrors the name into the raw area, as it would be after decoding a file, so Name and
    // NameBytes agree from the start.
    for (std::size_t i = 0; i < s.Name.size(); ++i)
      s.NameBytes[i] = static_cast<std::uint8_t>(s.Name[i]);
    s.Strength = 2;
    s.OpponentNo = heads[seat - 1];
  }
  return o;
}

// Sets each field that EncodeDisplayOptions writes. All values lie within the ranges of
// ClampDisplayOptions, so a saved default record reads back unchanged.
TDisplayOptions DefaultDisplayOptions() {
  TDisplayOptions o;
  o.CardLayout = true;
  o.SoundOn = true;
  o.SoundOnCopy = true;
  o.SoundLevel = 4;  // "Ein (60%)"
  o.SoundTexts = 2;
  o.Music = 1;
  o.BidSpeed = 3;
  o.CardShowTime = 3;
  o.AnimationSpeed = 3;
  o.Animations = 3;
  o.CardHighlight = 4;
  o.Table = 1;
  o.Dealing = 1;
  o.CardBack = 1;
  o.DeckPicture = 1;
  o.SortButtons = 1;
  o.FullScreenMode = 1;
  o.WindowSize = 4;  // 640 x 480
  o.FullScreen = false;
  o.TextureDetail = 2;
  o.Filter = 3;
  o.GeomDetail = 3;
  return o;
}

// --- Files -----------------------------------------------------------------

std::string OptionsPath() { return DataDir + "/options.dat"; }
std::string Options2Path() { return DataDir + "/options2.dat"; }

namespace {

// Both readers treat Missing and Bad alike and report failure; the difference is that Bad has also
// left a line in the error log.
enum class FileRead { Missing, Bad, Ok };

// Whole file, or why not. A record file shorter than its record is damaged.
FileRead ReadRecordFile(const std::string& path, std::size_t size,
                        std::vector<std::uint8_t>& bytes) {
  if (!FileExists(path)) return FileRead::Missing;
  if (!ReadFileBytes(path, bytes)) {
    AppendErrorLog("Datei kann nicht gelesen werden: " + path);
    return FileRead::Bad;
  }
  // Only a file that is too short is rejected. A longer one passes, and the callers limit their
  // reader to the record size, so the extra bytes are ignored.
  if (bytes.size() < size) {
    AppendErrorLog("Datei ist beschädigt (zu kurz): " + path);
    return FileRead::Bad;
  }
  return FileRead::Ok;
}

bool WriteRecordFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (WriteFileAtomic(path, bytes)) return true;
  AppendErrorLog("Datei kann nicht geschrieben werden: " + path);
  return false;
}

}  // namespace

bool ReadOptionsFrom(const std::string& path, TGameOptions& o) {
  std::vector<std::uint8_t> bytes;
  if (ReadRecordFile(path, kGameOptionsSize, bytes) != FileRead::Ok) return false;
  ByteReader r(bytes.data(), kGameOptionsSize);
  // Decoding goes into a local copy, so `o` changes only once a complete, clamped record is there;
  // on false it is untouched.
  TGameOptions read = DecodeGameOptions(r);
  ClampGameOptions(read);
  o = std::move(read);
  return true;
}

bool WriteOptionsTo(const std::string& path, const TGameOptions& o) {
  return WriteRecordFile(path, EncodeGameOptions(o));
}

bool ReadOptions2From(const std::string& path, TDisplayOptions& o) {
  std::vector<std::uint8_t> bytes;
  if (ReadRecordFile(path, kDisplayOptionsSize, bytes) != FileRead::Ok) return false;
  ByteReader r(bytes.data(), kDisplayOptionsSize);
  TDisplayOptions read = DecodeDisplayOptions(r);
  // The picture folder follows the file's detail level, limited to the three
  // folders that exist.
  TextureFolder = std::clamp<std::int32_t>(read.TextureDetail, 1, 3);
  ClampDisplayOptions(read);
  // The first run after a fresh file, or "/n" once per run: a 640 x 480
  // window without sound or music.
  if (read.WindowSize == 0 || (ParamStr(1) == "/n" && !NoArgResetDone)) {
    read.WindowSize = 4;
    read.FullScreen = false;
    NoArgResetDone = true;
    read.SoundLevel = 6;
    read.Music = 8;
  }
  o = read;
  return true;
}

bool WriteOptions2To(const std::string& path, const TDisplayOptions& o) {
  // After a failed display mode nothing is written or logged, so the file keeps its earlier
  // settings; the caller sees the same false as for a failed write.
  if (DisplayModeFailed) return false;
  return WriteRecordFile(path, EncodeDisplayOptions(o));
}

// These four tie the path-based functions to the two globals and the data folder. On false from a
// read at start the defaults remain in force.
bool ReadOptions() { return ReadOptionsFrom(OptionsPath(), GameOptions); }
bool WriteOptions() { return WriteOptionsTo(OptionsPath(), GameOptions); }
bool ReadOptions2() { return ReadOptions2From(Options2Path(), DisplayOptions); }
bool WriteOptions2() { return WriteOptions2To(Options2Path(), DisplayOptions); }
