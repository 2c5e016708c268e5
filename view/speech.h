// The seats' speech: the speech bubbles, the opponents' voice samples with
// volume and stereo position by seat, the mouth codes that drive the
// heads' lips, and the waits that let a voice finish.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl.h"

// The phrase tables (PhraseTable) are the shell's, the sample player
// (PlayVoice, SoundDevice, VoiceRing) is in view/voice.h.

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
// A voice sample of so many bytes has started for a seat 1..3: its head
// talks with the text's mouth codes and, unless noWait, the speaker waits
// (pumping frames) for as long as the speed option gives the talk.
void StartTalking(int seat, int sampleBytes, const std::string& text, bool noWait);
// The mouth-code string for a spoken text.
std::string LipSyncCodes(const std::string& text);
// The whole file into text (raises on a read error).
void ReadTextFile(const std::string& fileName, std::string& text);
// Every speech bubble; part of the table frame.
void DrawSpeechBubbles();

// --- The rules behind them ------------------------------------------------------
// Random variant number 1..count of a phrase category.
int RandomPhraseNumber(int count);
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
