// The seats' speech: the speech bubbles, the opponents' voice samples with
// volume and stereo position by seat, the mouth codes that drive the
// heads' lips, and the waits that let a voice finish.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rtl.h"

class TLumSound;
class TLumSoundFileSample;

// Spoken variants of one kind of remark of one opponent.
struct TPhraseList {
  std::int32_t Count = 0;
  CheckedArray<std::string, 1, 20> Phrases;
};
// [seat][category]: 1 "Ja", 2 "Passe", 3 trick comment, 4 trick won,
// 5 "Hat nichts", 6 game won, 7 game lost. Filled from each opponent's
// data.txt by the settings.
extern CheckedArray<CheckedArray<TPhraseList, 1, 20>, 1, 3> PhraseTable;

// The one sound device; created by the display settings when sound is on,
// empty (nullptr) until then or when no device could be opened.
extern TLumSound* GameSoundDevice;
// The samples played last; slots 1..9 are used in turn.
extern CheckedArray<std::unique_ptr<TLumSoundFileSample>, 1, 10> VoiceRing;
extern int VoiceRingIndex;
// The bubbles' second pass is being drawn.
extern bool SecondBubblePass;
// The declarer's game name and one blank: its second line in trick play.
extern std::string DeclarerGameText;

// The seat says something: the bubble shows bubbleText, the opponent's
// sample for voiceText plays (with sound on). Tells whether a sample file
// exists for it.
bool SaySpeech(int seat, const std::string& bubbleText, const std::string& voiceText, bool noWait);
// The seat's second bubble line, with its voice; always waits.
void SaySecondLine(int seat, const std::string& bubbleText, const std::string& voiceText);
// A random remark of an opponent (only with "Var.+Kommentare").
void SayRemark(int seat, int category);
// Plays a sample; for a seat below 10 also moves that head's mouth and,
// unless noWait, waits until the voice has had its time.
void PlayVoice(const std::string& fileName, const std::string& text, int seat, bool noWait);
// The mouth-code string for a spoken text.
std::string LipSyncCodes(const std::string& text);
// The whole file into text (raises on a read error).
void ReadTextFile(const std::string& fileName, std::string& text);
// Every speech bubble; part of the table frame.
void DrawSpeechBubbles();

// --- The rules behind them ------------------------------------------------------
// Random variant number 1..count of a phrase category.
int RandomPhraseNumber(int count);
// The voice's volume for the "Sound" setting, hundredths of a decibel.
int VoiceVolume(int soundLevel);
// The pan of a seat: left opponent -1200, right +1200, else centred.
int VoicePan(int seat);
// Talk length in ms of a sample of so many bytes (30 kHz, 16-bit stereo).
int TalkDurationFor(int sampleBytes);
// How long the speaker waits for a talk, by the speed option 1..5.
int VoiceWaitTime(int talkDuration, int speedOption);
// The bubble's word wrap: words move to line 2 while line 1 is longer than
// nine characters.
void WrapBubbleText(const std::string& text, std::string& line1, std::string& line2);
// The text upper-cased in Windows-1252, accented letters included.
std::string UpperCaseCp1252(const std::string& text);
// The voice folder of a seat, ending in "/" (the human speaks with opponent 1's).
std::string VoiceFolder(int seat);

// The speech, the heads' rest directions and their animation as the
// engine's and the main loop's entry points.
void InstallHeadsAndSpeech();
