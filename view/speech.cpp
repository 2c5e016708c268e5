/*
 * Gives the three seats their voices and speech bubbles. InstallHeadsAndSpeech hands the functions
 * to the engine, the shell and the settings pages, which call them through hooks. SaySpeech stores
 * the bubble text in Players and plays a matching voice file if there is one; DrawSpeechBubbles
 * later reads those texts in each frame. StartTalking sets the talk times and mouth codes in
 * Heads, which the head animation follows, and can hold the caller while the main loop keeps
 * running.
 */
#include "view/speech.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "engine/hooks.h"
#include "engine/rules.h"
#include "engine/unitgame.h"
#include "platform/ticks.h"
#include "shell/Unit1.h"
#include "shell/calls.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "shell/settingspages.h"
#include "shell/sounds.h"
#include "view/glunit.h"
#include "view/heads.h"
#include "view/voice.h"

// Set by DrawSpeechBubbles for every seat and pass, and put back to false whenever a seat speaks
// or the speech state is reset.
bool SecondBubblePass = false;
std::string DeclarerGameText;

namespace {

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
bool EndsWith(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// "Passe" at bid 0 means the seat had nothing to bid at all.
bool IsPassAtZero(const std::string& text) { return StartsWith(text, "Passe") && EndsWith(text, " 0"); }

// Spoken texts come partly from the opponents' phrase files; one that would
// reach outside its folder names no file. Nor does the empty text: the
// bubbles set an empty voice every frame, and a stray ".wav" must not make
// each frame wait for itself.
bool UsableAsFileName(const std::string& text) {
  // A zero byte would end the name early once it is passed on as a C string.
  return !text.empty() && text.find('/') == std::string::npos &&
         text.find('\0') == std::string::npos;
}

// A variant of the category, or the plain word when the table has none.
std::string Variant(int seat, int category, const std::string& plain) {
  const TPhraseList& list = PhraseTable[seat][category];
  if (list.Count < 1) return plain;
  // The count is capped, so no number above 20 is drawn even if the list claims more.
  return list.Phrases[RandomPhraseNumber(std::min(list.Count, 20))];
}

// The number a text begins with, as the run-time's conversion reads it:
// leading blanks, an optional sign, digits; 0 without a digit. Saturates
// far above any bid.
long long LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The sign is consumed here, so "-18" reads as -18 and a lone "-" as 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long n = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    any = true;
    // Once n has ten digits, further digits are skipped without being added, so a long row of
    // digits cannot overflow.
    if (n < 1000000000LL) n = n * 10 + (text[i] - '0');
  }
  if (!any) return 0;
  return negative ? -n : n;
}

}  // namespace

// ---------------------------------------------------------------- rules

int RandomPhraseNumber(int count) {
  // The factor 0.99 keeps the sum clear of count + 0.5: for 20 phrases it stays below 20.3 and for
  // 3 below 3.47, so the result never rounds up past the last phrase.
  return static_cast<int>(Round(Random() * count * 0.99 + 0.5));
}

// Amounts to one millisecond per 120 bytes: 120000 bytes last 1000 ms.
int TalkDurationFor(int sampleBytes) { return static_cast<int>(Round(sampleBytes / 10.0 / 3 / 4)); }

// For a talk of 1000 ms the options 1 to 5 wait 1500, 1150, 900, 600 and 300 ms; any other option
// waits the plain 1000.
int VoiceWaitTime(int talkDuration, int speedOption) {
  double factor = 1.0;
  int extra = 0;
  switch (speedOption) {
    case 1: extra = 500; break;
    case 2: extra = 150; break;
    case 3: factor = 0.9; break;
    case 4: factor = 0.6; break;
    case 5: factor = 0.3; break;
    default: break;
  }
  return static_cast<int>(Round(talkDuration * factor)) + extra;
}

void WrapBubbleText(const std::string& text, std::string& line1, std::string& line2) {
  line1 = text;
  line2.clear();
  while (line1.size() > 9) {
    const std::size_t blank = line1.rfind(' ');
    // A single word longer than the bubble stays whole on line 1.
    if (blank == std::string::npos) break;
    line2 = line1.substr(blank + 1) + " " + line2;
    line1.erase(blank);
  }
}

// Works on single bytes of code page 1252, where a capital mostly lies 32 below its small letter:
// 0xE4 (ä) becomes 0xC4 (Ä). 0xF7 is left out because 32 below it lies the multiplication sign; ß
// has no capital there and stays.
std::string UpperCaseCp1252(const std::string& text) {
  std::string s = text;
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
      c = static_cast<char>(u - 32);
    else if (u >= 0xE0 && u <= 0xFE && u != 0xF7)  // à..þ without ÷
      c = static_cast<char>(u - 32);
    else if (u == 0x9A || u == 0x9C || u == 0x9E)  // š œ ž
      c = static_cast<char>(u - 16);
    else if (u == 0xFF)  // ÿ
      c = static_cast<char>(0x9F);
  }
  return s;
}

std::string VoiceFolder(int seat) {
  // Seat 3 uses folder 1 whatever head number it holds; the opponents follow the head chosen for
  // them.
  const int head = seat == 3 ? 1 : Heads[seat].HeadNo;
  return ProgramDir + "/data/enemies/" + std::to_string(head) + "/";
}

// ---------------------------------------------------------------- mouth codes

void ReadTextFile(const std::string& fileName, std::string& text) {
  // Cleared before opening, so after a failed open the caller's text is empty and not the old one.
  text.clear();
  std::FILE* f = std::fopen(fileName.c_str(), "rb");
  if (!f) throw std::runtime_error("E/A-Fehler: " + fileName);
  char buf[4096];
  std::size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
  // The error state must be read before fclose, after which the stream may no longer be used.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw std::runtime_error("E/A-Fehler: " + fileName);
}

std::string LipSyncCodes(const std::string& text) {
  // The codes depend on the size of the number the text starts with: "18" gives 9694, "24" the
  // long row, "120" gives 969469962. Texts without a leading number count as 0 and get 969.
  const long long n = LeadingNumber(text);
  std::string codes;
  if (n == 18)
    codes = "9694";
  else if ((n >= 1 && n <= 17) || n == 19)
    codes.clear();
  else if (n >= 20 && n <= 99)
    codes = "98264269852";
  else if (n == 100)
    codes = "9694";
  else if (n > 100)
    codes = std::string("9694") + "69962";
  else
    codes = "969";
  // Only the exact words match; these replace the 969 chosen above.
  if (text == "Ja") codes = "96";
  if (text == "Passe") codes = "9694";
  // A file beside the game may set the codes of one text exactly.
  if (UsableAsFileName(text)) {
    const std::string overrideFile = ProgramDir + "/" + text + ".txt";
    // The file's whole content replaces the codes. One that exists but cannot be read raises out
    // of this function.
    if (FileExists(overrideFile)) ReadTextFile(overrideFile, codes);
  }
  return codes;
}

// ---------------------------------------------------------------- speaking

void StartTalking(int seat, int sampleBytes, const std::string& text, bool noWait) {
  TKopfDepth& head = Heads[seat];
  const auto now = static_cast<std::int64_t>(GetTickCount64());
  head.Talking = true;
  head.TalkStart = now;
  head.TalkDuration = TalkDurationFor(sampleBytes);
  // The talk's end follows from the sample size, not from the playback.
  head.TalkEnd = now + head.TalkDuration;
  head.MouthCodes = LipSyncCodes(text);
  if (noWait) return;

  // Taken before the first main-loop step, so the time that step needs counts toward the wait.
  const std::uint64_t start = GetTickCount64();
  hook::MainLoopStep();
  // During bidding the bid speed sets the wait, in all other states the time cards are shown.
  const int option = GameState == gsBidding ? DisplayOptions.BidSpeed : DisplayOptions.CardShowTime;
  const int w = VoiceWaitTime(head.TalkDuration, option);
  // Bounded by the talk itself; a pending stop does not cut it short.
  while (static_cast<std::int64_t>(GetTickCount64() - start) < w)
    if (!hook::MainLoopStep()) break;
}

bool SaySpeech(int seat, const std::string& bubbleText, const std::string& voiceText, bool noWait) {
  std::string bubble = bubbleText, voice = voiceText;
  // "Passe 0" is replaced in both texts, so bubble and voice agree.
  if (IsPassAtZero(bubble)) bubble = voice = "Hat nichts";
  // Only the voice is varied; the bubble keeps the plain word.
  if (DisplayOptions.SoundTexts == 2 || DisplayOptions.SoundTexts == 3) {
    if (voice == "Ja") voice = Variant(seat, 1, voice);
    if (voice == "Passe") voice = Variant(seat, 2, voice);
    if (voice == "Hat nichts") voice = Variant(seat, 5, voice);
  }
  SecondBubblePass = false;
  Players[seat].BubbleText = bubble;
  // Exactly one seat is active afterwards, the one speaking now.
  for (int s = 1; s <= 3; ++s) Players[s].BubbleActive = s == seat;
  // The bubble is already set at this point, so a text without a usable voice is still shown.
  if (!UsableAsFileName(voice)) return false;
  const std::string file = VoiceFolder(seat) + UpperCaseCp1252(voice) + ".wav";
  const bool exists = FileExists(file);
  if (exists) PlayVoice(file, voice, seat, noWait);
  // Tells whether a voice file was found, not whether it was heard.
  return exists;
}

void SaySecondLine(int seat, const std::string& bubbleText, const std::string& voiceText) {
  SecondBubblePass = false;
  Players[seat].BubbleText2 = IsPassAtZero(bubbleText) ? std::string("Hat nichts") : bubbleText;
  // The usual way out for DrawSpeechBubbles, which passes an empty voice and only wants the text
  // stored.
  if (!UsableAsFileName(voiceText)) return;
  const std::string file =
      ProgramDir + "/data/enemies/" + std::to_string(Heads[seat].HeadNo) + "/" + voiceText + ".wav";
  if (FileExists(file)) PlayVoice(file, voiceText, seat, false);
}

void SayRemark(int seat, int category) {
  // Remarks belong to the highest text setting and to the two opponents; the human's seat makes
  // none.
  if (DisplayOptions.SoundTexts != 3 || (seat != 1 && seat != 2)) return;
  const TPhraseList& list = PhraseTable[seat][category];
  // Nothing to say when the opponent has no remark of this kind.
  if (list.Count < 1) return;
  const std::string p = list.Phrases[RandomPhraseNumber(std::min(list.Count, 20))];
  // Spoken without waiting, so a remark does not hold up the game. The seat and tick noted
  // afterwards record who made it and when.
  SaySpeech(seat, p, p, true);
  RemarkSeat = seat;
  RemarkTick = GetTickCount64();
}

// ---------------------------------------------------------------- bubbles

void DrawSpeechBubbles() {
  for (int pass = 1; pass <= 2; ++pass)
    for (int seat = 3; seat >= 1; --seat) {
      SecondBubblePass = pass == 2;
      // Seat 3 has a separate place for each pass, y 345 and 640, while an opponent has the same
      // place in both.
      int x = 460, y = pass == 2 ? 640 : 345;
      if (seat == 1) {
        x = 70;
        y = 160;
      } else if (seat == 2) {
        x = 860;
        y = 160;
      }
      const TSpieler& p = Players[seat];
      std::string text;
      // Because an opponent's two texts share one place, the second is shown only while the first
      // is empty; seat 3 can show both.
      if (pass == 1)
        text = p.BubbleText;
      else if (seat == 3 || p.BubbleText.empty())
        text = p.BubbleText2;
      if (GameState == gsScoreSheet) continue;
      // 0 marks the seat speaking now, and only in the first pass; everything else is drawn with
      // 1.
      const int active = p.BubbleActive && pass == 1 ? 0 : 1;
      std::string line1, line2;
      WrapBubbleText(text, line1, line2);
      if (pass == 2 && seat == Game.Declarer) {
        // The declarer's game stands on a plain box, without a bubble.
        if (!line1.empty()) DrawText3D(line1, x, y, 1.0f, active, 0);
      } else if (!text.empty()) {
        DrawText3D("", x, y, 1.0f, active + 5, 0);
        // Half of the 28 between two lines, so a single line sits in the middle: at y 160 it goes
        // to 174, while two lines go to 160 and 188.
        if (line2.empty()) y += 14;
        DrawText3D(line1, x, y, 1.0f, active + 5, 0);
        if (!line2.empty()) DrawText3D(line2, x, y + 28, 1.0f, active + 5, 0);
      }
    }
  // Runs after the drawing, so the declarer's game appears from the next frame on. It is stored
  // anew in each frame of the trick play and replaces any other second text of that seat. The
  // range check keeps a game without a declarer from indexing Players.
  if (GameState == gsTrickPlay && Game.Declarer >= 1 && Game.Declarer <= 3) {
    DeclarerGameText = GameNames[Game.GameType] + " ";
    SaySecondLine(Game.Declarer, DeclarerGameText, "");
  }
}

// ---------------------------------------------------------------- entry points

void InstallHeadsAndSpeech() {
  Hooks.SaySpeech = SaySpeech;
  Hooks.SaySecondLine = SaySecondLine;
  Hooks.SayRemark = SayRemark;
  // Forgets the last remark's seat but leaves the bubble texts in Players alone.
  Hooks.ResetSpeechState = [] {
    SecondBubblePass = false;
    RemarkSeat = 0;
  };
  Hooks.SetHeadRest = [](int head, int baseX, int baseY) {
    Heads[head].BaseX = static_cast<float>(baseX);
    Heads[head].BaseY = static_cast<float>(baseY);
  };
  ShellCalls.AnimateHeads = AnimateHeads;
  SettingsPageCalls.HeadNo = [](int seat) { return Heads[seat].HeadNo; };
  // Changes only the number, which VoiceFolder uses from then on; the relief and face need a
  // separate call of LoadOpponentHead.
  SettingsPageCalls.SetHeadNo = [](int seat, int headNo) { Heads[seat].HeadNo = headNo; };
  SettingsPageCalls.LoadOpponentHead = LoadOpponentHead;
}
