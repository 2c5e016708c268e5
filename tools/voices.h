// The opponents' voice samples: every word and phrase a seat can say,
// spoken by espeak-ng with the opponent's voice, as 30 kHz 16-bit stereo
// WAV files named after the upper-cased text.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace gen {

// The phrase table as the game reads it (cells end at ",", rows at "#",
// the table at "*"; the bytes 10, 11 and 13 are dropped).
std::vector<std::vector<std::string>> ParsePhraseTable(const std::string& text);

// Every text opponent n can speak, in UTF-8: bids, answers, game names,
// calls and the phrases of its table (read from the authored data folder).
std::vector<std::string> SpokenTexts(const std::filesystem::path& srcData, int n);

// The file names (Windows-1252 bytes, without ".wav") under which the game
// may look for a spoken text: the text upper-cased, once with the letters
// a..z only and once with the accented letters too, when that differs.
std::set<std::string> SampleNames(const std::string& utf8);

void WriteVoices(const std::filesystem::path& srcData, const std::filesystem::path& outData);

}  // namespace gen
