// The seats' speech: which sample a seat speaks, how long its mouth moves
// and how long it waits, the lip-sync codes, the bubbles' word wrap and
// what the bubbles draw.
#include <GL/gl.h>

#include <filesystem>
#include <fstream>

#include "engine/hooks.h"
#include "engine/rules.h"
#include "engine/unitgame.h"
#include "lum/LumSound.h"
#include "platform/ticks.h"
#include "shell/Unit1.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "shell/settingspages.h"
#include "shell/sounds.h"
#include "view/glunit.h"
#include "view/heads.h"
#include "view/speech.h"
#include "view/voice.h"
#include "view_fixture.h"

namespace fs = std::filesystem;

namespace {

// A PCM WAV in the voices' format (30 kHz, 16-bit stereo) with this many
// data bytes.
void WriteWav(const fs::path& path, std::uint32_t dataBytes) {
  fs::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) f.put(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { f.put(static_cast<char>(v)); f.put(static_cast<char>(v >> 8)); };
  f.write("RIFF", 4);
  u32(36 + dataBytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(30000);
  u32(120000);
  u16(4);
  u16(16);
  f.write("data", 4);
  u32(dataBytes);
  const std::string silence(dataBytes, '\0');
  f.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

// A game folder of its own, a virtual clock that each frame step moves on
// by 10 ms, and a sound device (silent under the dummy driver).
class Speech : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("speech_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "enemies");
    savedDir = ProgramDir;
    ProgramDir = dir.string();
    savedOptions = DisplayOptions;
    DisplayOptions.SoundOn = true;
    DisplayOptions.SoundLevel = 2;
    DisplayOptions.SoundTexts = 1;
    DisplayOptions.CardShowTime = 3;
    DisplayOptions.BidSpeed = 3;
    savedState = GameState;
    GameState = gsTrickPlay;
    InstallVirtualClock(50000, 0);
    SeedRandom(3);
    ResetEngineHooks();
    Hooks.MainLoopStep = [this] {
      ++steps;
      AdvanceVirtualClock(10);
    };
    if (!SoundDevice) SoundDevice = new TLumSound(TGUID{});
    for (int s = 1; s <= 3; ++s) {
      Heads[s] = TKopfDepth{};
      Players[s].BubbleText.clear();
      Players[s].BubbleText2.clear();
      Players[s].BubbleActive = false;
      for (auto& row : PhraseTable[s]) row = TPhraseList{};
    }
    Heads[1].HeadNo = 4;
    Heads[2].HeadNo = 5;
    Heads[3].HeadNo = 6;
    RemarkSeat = 0;
  }
  void TearDown() override {
    FreeSoundDevice();
    ResetEngineHooks();
    RemoveVirtualClock();
    for (int s = 1; s <= 3; ++s) {
      Heads[s] = TKopfDepth{};
      for (auto& row : PhraseTable[s]) row = TPhraseList{};
      Players[s].BubbleText.clear();
      Players[s].BubbleText2.clear();
    }
    RemarkSeat = 0;
    GameState = savedState;
    DisplayOptions = savedOptions;
    ProgramDir = savedDir;
    fs::remove_all(dir);
  }
  fs::path Voice(int folder, const std::string& name) const {
    return dir / "data" / "enemies" / std::to_string(folder) / (name + ".wav");
  }
  std::uint64_t Now() const { return GetTickCount64(); }

  fs::path dir;
  std::string savedDir;
  TDisplayOptions savedOptions;
  TGameState savedState = gsReset;
  int steps = 0;
};

TEST_F(Speech, LipSyncCodesByText) {
  struct Case {
    const char* text;
    const char* codes;
  } cases[] = {
      {"18", "9694"},   {"17", ""},          {"1", ""},     {"19", ""},
      {"20", "98264269852"}, {"99", "98264269852"}, {"100", "9694"},
      {"120", "969469962"},  {"1000", "969469962"}, {" 22", "98264269852"},
      {"Grand", "969"}, {"0", "969"},        {"-5", "969"}, {"Ja", "96"},
      {"Passe", "9694"}, {"Ja doch", "969"},
  };
  for (const Case& c : cases) EXPECT_EQ(LipSyncCodes(c.text), c.codes) << c.text;
  // A file named after the text sets its codes exactly, byte for byte.
  WriteText(dir / "Ja.txt", "1234");
  EXPECT_EQ(LipSyncCodes("Ja"), "1234");
  WriteText(dir / "18.txt", "");
  EXPECT_EQ(LipSyncCodes("18"), "");
  std::string text = "old";
  ReadTextFile((dir / "Ja.txt").string(), text);
  EXPECT_EQ(text, "1234");
  EXPECT_ANY_THROW(ReadTextFile((dir / "none.txt").string(), text));
}

TEST(SpeechTiming, TalkLengthAndWaitBySpeedOption) {
  // 30 kHz x 2 channels x 2 bytes: 120 bytes per millisecond.
  EXPECT_EQ(TalkDurationFor(360000), 3000);
  EXPECT_EQ(TalkDurationFor(120), 1);
  EXPECT_EQ(TalkDurationFor(0), 0);
  struct Case {
    int option, wait;
  } cases[] = {{1, 3500}, {2, 3150}, {3, 2700}, {4, 1800}, {5, 900}};
  for (const Case& c : cases) EXPECT_EQ(VoiceWaitTime(3000, c.option), c.wait) << c.option;
}

TEST_F(Speech, ASampleMovesTheMouthForItsLengthAndTheSpeakerWaits) {
  WriteWav(Voice(4, "JA"), 120000);  // one second
  DisplayOptions.CardShowTime = 5;   // waits 0.3 x the talk
  const std::uint64_t before = Now();
  EXPECT_TRUE(SaySpeech(1, "Ja", "Ja", false));
  const TKopfDepth& h = Heads[1];
  EXPECT_TRUE(h.Talking);
  EXPECT_EQ(h.TalkDuration, 1000);
  EXPECT_EQ(h.TalkStart, static_cast<std::int64_t>(before));
  EXPECT_EQ(h.TalkEnd, h.TalkStart + 1000);
  EXPECT_EQ(h.MouthCodes, "96");
  EXPECT_EQ(Now() - before, 300u);
  EXPECT_EQ(steps, 30);
  EXPECT_EQ(Players[1].BubbleText, "Ja");
  EXPECT_TRUE(Players[1].BubbleActive);
  EXPECT_EQ(VoiceRing[VoiceRingIndex]->Size, 120000);

  // During bidding the bid speed decides: 1 adds half a second.
  GameState = gsBidding;
  DisplayOptions.BidSpeed = 1;
  steps = 0;
  const std::uint64_t bidStart = Now();
  EXPECT_TRUE(SaySpeech(1, "Ja", "Ja", false));
  EXPECT_EQ(Now() - bidStart, 1500u);

  // noWait: the mouth moves, nothing waits.
  steps = 0;
  EXPECT_TRUE(SaySpeech(1, "Ja", "Ja", true));
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(Heads[1].Talking);
}

TEST_F(Speech, AMissingSampleIsSilentButTheBubbleStillShows) {
  Players[2].BubbleActive = true;
  EXPECT_FALSE(SaySpeech(1, "Kontra", "Kontra", false));
  EXPECT_EQ(Players[1].BubbleText, "Kontra");
  EXPECT_TRUE(Players[1].BubbleActive);
  EXPECT_FALSE(Players[2].BubbleActive);
  EXPECT_FALSE(Heads[1].Talking);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(VoiceRingIndex, 0);
  // Without a device nothing plays either, and the bubble shows.
  WriteWav(Voice(4, "KONTRA"), 1200);
  FreeSoundDevice();
  EXPECT_TRUE(SaySpeech(1, "Kontra!", "Kontra", false));
  EXPECT_EQ(Players[1].BubbleText, "Kontra!");
  EXPECT_FALSE(Heads[1].Talking);
  // Nor with sound off.
  SoundDevice = new TLumSound(TGUID{});
  DisplayOptions.SoundOn = false;
  EXPECT_TRUE(SaySpeech(1, "Kontra", "Kontra", false));
  EXPECT_FALSE(Heads[1].Talking);
  EXPECT_EQ(steps, 0);
}

TEST_F(Speech, PassAtZeroSaysHatNichts) {
  WriteWav(Voice(5, "HAT NICHTS"), 1200);
  EXPECT_TRUE(SaySpeech(2, "Passe 0", "Passe", true));
  EXPECT_EQ(Players[2].BubbleText, "Hat nichts");
  EXPECT_EQ(Heads[2].MouthCodes, "969");
  // A pass at a real bid stays a pass.
  EXPECT_FALSE(SaySpeech(2, "Passe 20", "Passe", true));
  EXPECT_EQ(Players[2].BubbleText, "Passe 20");
  // The second line shows it too, but keeps its voice text.
  SaySecondLine(2, "Passe 0", "");
  EXPECT_EQ(Players[2].BubbleText2, "Hat nichts");
}

TEST_F(Speech, VariantsAreSpokenWhileTheBubbleKeepsThePlainWord) {
  WriteWav(Voice(4, "JO"), 1200);
  PhraseTable[1][1].Count = 1;
  PhraseTable[1][1].Phrases[1] = "Jo";
  // "Einfach": the plain word's sample, which this opponent lacks.
  EXPECT_FALSE(SaySpeech(1, "Ja", "Ja", true));
  DisplayOptions.SoundTexts = 2;
  EXPECT_TRUE(SaySpeech(1, "Ja", "Ja", true));
  EXPECT_EQ(Players[1].BubbleText, "Ja");
  EXPECT_EQ(Heads[1].MouthCodes, "969");  // the codes of "Jo"
  // A category without variants speaks the plain word.
  WriteWav(Voice(4, "PASSE"), 1200);
  EXPECT_TRUE(SaySpeech(1, "Passe", "Passe", true));
  EXPECT_EQ(Heads[1].MouthCodes, "9694");
  // Every variant number lies in 1..n.
  for (int n = 1; n <= 20; ++n)
    for (int k = 0; k < 200; ++k) {
      const int v = RandomPhraseNumber(n);
      ASSERT_GE(v, 1);
      ASSERT_LE(v, n);
    }
}

TEST_F(Speech, TheHumanSpeaksWithTheFirstOpponentsVoice) {
  WriteWav(Voice(1, "18"), 1200);
  EXPECT_TRUE(SaySpeech(3, "18 sind gereizt", "18", true));
  EXPECT_TRUE(Heads[3].Talking);
  EXPECT_EQ(Heads[3].MouthCodes, "9694");
  EXPECT_EQ(VoiceFolder(3), ProgramDir + "/data/enemies/1/");
  EXPECT_EQ(VoiceFolder(2), ProgramDir + "/data/enemies/5/");
}

TEST_F(Speech, SampleNamesAreUpperCasedAndStayInsideTheFolder) {
  EXPECT_EQ(UpperCaseCp1252("Danke sch\xF6n"), "DANKE SCH\xD6N");
  EXPECT_EQ(UpperCaseCp1252("Stra\xDF" "e 1"), "STRA\xDF" "E 1");
  WriteWav(Voice(4, "DANKE SCH\xD6N"), 1200);
  EXPECT_TRUE(SaySpeech(1, "Danke sch\xF6n", "Danke sch\xF6n", true));
  // A text from a phrase file that climbs out of the voice folder names no
  // file, even where one exists.
  WriteWav(Voice(5, "JA"), 1200);
  EXPECT_FALSE(SaySpeech(1, "x", "../5/Ja", true));
  EXPECT_EQ(Players[1].BubbleText, "x");
  // An empty voice text is silence, whatever lies in the folder.
  WriteWav(Voice(4, ""), 1200);
  Heads[1].Talking = false;
  EXPECT_FALSE(SaySpeech(1, "", "", false));
  SaySecondLine(1, "Grand ", "");
  EXPECT_FALSE(Heads[1].Talking);
  EXPECT_EQ(steps, 0);
}

TEST_F(Speech, RemarksOnlyFromOpponentsWithComments) {
  WriteWav(Voice(5, "SCHADE"), 1200);
  PhraseTable[2][7].Count = 1;
  PhraseTable[2][7].Phrases[1] = "Schade";
  PhraseTable[3][7] = PhraseTable[2][7];
  DisplayOptions.SoundTexts = 2;
  SayRemark(2, 7);
  EXPECT_EQ(Players[2].BubbleText, "");
  DisplayOptions.SoundTexts = 3;
  SayRemark(3, 7);
  EXPECT_EQ(Players[3].BubbleText, "");
  EXPECT_EQ(RemarkSeat, 0);
  // An empty category says nothing.
  SayRemark(2, 3);
  EXPECT_EQ(Players[2].BubbleText, "");
  EXPECT_EQ(RemarkSeat, 0);
  SayRemark(2, 7);
  EXPECT_EQ(Players[2].BubbleText, "Schade");
  EXPECT_TRUE(Heads[2].Talking);
  EXPECT_EQ(RemarkSeat, 2);
  EXPECT_EQ(RemarkTick, Now());
  EXPECT_EQ(steps, 0);  // a remark does not hold up the game
}

TEST_F(Speech, NineRingSlotsAreUsedInTurn) {
  WriteWav(Voice(4, "JA"), 1200);
  std::vector<int> slots;
  for (int k = 0; k < 10; ++k) {
    SaySpeech(1, "Ja", "Ja", true);
    slots.push_back(VoiceRingIndex);
  }
  EXPECT_EQ(slots, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1}));
  EXPECT_FALSE(VoiceRing[10]);
}

TEST_F(Speech, InstalledEntryPointsReachTheSpeechAndTheHeads) {
  WriteWav(Voice(4, "GESUND"), 1200);
  InstallHeadsAndSpeech();
  Hooks.MainLoopStep = [this] {
    ++steps;
    AdvanceVirtualClock(10);
  };
  EXPECT_TRUE(hook::SaySpeech(1, "Gesund", "Gesund", true));
  hook::SetHeadRest(2, 20, -5);
  EXPECT_EQ(Heads[2].BaseX, 20);
  EXPECT_EQ(Heads[2].BaseY, -5);
  SecondBubblePass = true;
  RemarkSeat = 2;
  hook::ResetSpeechState();
  EXPECT_FALSE(SecondBubblePass);
  EXPECT_EQ(RemarkSeat, 0);
  ASSERT_TRUE(ShellCalls.AnimateHeads);
  // The players page keeps the seats' opponents in the heads.
  ASSERT_TRUE(SettingsPageCalls.SetHeadNo);
  SettingsPageCalls.SetHeadNo(1, 12);
  EXPECT_EQ(Heads[1].HeadNo, 12);
  EXPECT_EQ(SettingsPageCalls.HeadNo(1), 12);
  ShellCalls.AnimateHeads = nullptr;
  ResetSettingsPageCalls();
}

TEST(BubbleWrap, MovesWordsToTheSecondLine) {
  struct Case {
    const char *text, *line1, *line2;
  } cases[] = {
      {"18 sind gereizt", "18 sind", "gereizt "},
      {"Ja", "Ja", ""},
      {"Hat nichts", "Hat", "nichts "},
      {"123456789", "123456789", ""},
      {"Zu hoch gereizt", "Zu hoch", "gereizt "},
      {"Durchmarsch", "Durchmarsch", ""},  // one long word stays whole
      {"Ein Kinderspiel", "Ein", "Kinderspiel "},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    std::string l1, l2;
    WrapBubbleText(c.text, l1, l2);
    EXPECT_EQ(l1, c.line1) << c.text;
    EXPECT_EQ(l2, c.line2) << c.text;
  }
}

// --- the bubbles at the table ---------------------------------------------------------

class Bubbles : public ViewGL {
protected:
  void SetUp() override {
    ViewGL::SetUp();
    if (IsSkipped()) return;
    form->LoadText(std::string(SKAT_GAME_DIR) + "/data/panelux/");
    TextureCounter = 60;
    FontTexture = static_cast<unsigned>(LoadTexture(std::string(SKAT_GAME_DIR) + "/data/panelux/font.bmp"));
    ShowHeads = false;
    ShowTable = false;
    savedState = GameState;
    savedDeclarer = Game.Declarer;
    savedType = Game.GameType;
    for (int s = 1; s <= 3; ++s) {
      Players[s].BubbleText.clear();
      Players[s].BubbleText2.clear();
      Players[s].BubbleActive = false;
    }
  }
  void TearDown() override {
    if (!IsSkipped()) {
      for (int s = 1; s <= 3; ++s) {
        Players[s].BubbleText.clear();
        Players[s].BubbleText2.clear();
        Players[s].BubbleActive = false;
      }
      GameState = savedState;
      Game.Declarer = savedDeclarer;
      Game.GameType = savedType;
      ShowHeads = ShowTable = true;
    }
    ViewGL::TearDown();
  }
  // Window pixel of a text-coordinate point.
  Rgb8 AtText(int x, int y) {
    const double halfH = 5 * std::tan(47.0 / (4.0 / 3.0) / 2 * 3.14159265358979 / 180);
    const double halfW = halfH * 4 / 3;
    const double wx = -2.1 + x / 220.0, wy = 1.4 - y / 220.0;
    return Pixel(static_cast<int>((wx + halfW) / (2 * halfW) * kWidth),
                 static_cast<int>((halfH - wy) / (2 * halfH) * kHeight));
  }
  static bool Dark(Rgb8 p) { return p.r + p.g + p.b < 10; }
  TGameState savedState = gsReset;
  int savedDeclarer = 0;
  TGameType savedType = 0;
};

TEST_F(Bubbles, EachSeatsBubbleAtItsPlaceAndTheDeclarersGameInTrickPlay) {
  GameState = gsBidding;
  Players[1].BubbleText = "18 sind gereizt";
  Players[1].BubbleActive = true;
  Players[2].BubbleText = "Ja";
  Players[3].BubbleText = "Passe";
  RenderTableFrame();
  SaveScreenshot("speech_bubbles");
  // Each bubble covers the point just right of its place.
  EXPECT_FALSE(Dark(AtText(70 + 30, 160 + 5)));
  EXPECT_FALSE(Dark(AtText(860 + 30, 160 + 5)));
  EXPECT_FALSE(Dark(AtText(460 + 30, 345 + 5)));
  EXPECT_TRUE(Dark(AtText(460, 160)));
  EXPECT_TRUE(Dark(AtText(460, 640 + 5)));
  EXPECT_TRUE(SecondBubblePass);

  // In trick play the declarer's second line is its game.
  GameState = gsTrickPlay;
  InitGameTables();
  Game.Declarer = 3;
  Game.GameType = gtGrand;
  Players[3].BubbleText.clear();
  RenderTableFrame();
  EXPECT_EQ(Players[3].BubbleText2, "Grand ");
  EXPECT_EQ(DeclarerGameText, "Grand ");
  RenderTableFrame();
  SaveScreenshot("speech_bubbles_trickplay");
  // The game's name stands on a light box at the bottom.
  int lit = 0;
  for (int x = 260; x < 380; ++x)
    if (Pixel(x, 460).r > 60) ++lit;
  EXPECT_GT(lit, 10);

  // No bubbles over the score sheet.
  GameState = gsScoreSheet;
  RenderTableFrame();
  EXPECT_TRUE(Dark(AtText(70 + 30, 160 + 5)));
  EXPECT_TRUE(Dark(AtText(860 + 30, 160 + 5)));
}

}  // namespace
