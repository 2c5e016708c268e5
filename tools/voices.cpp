/*
 * Collects the words and phrases of each opponent, has espeak-ng speak them and converts the
 * speech to the format the game plays. SpokenTexts merges the fixed word lists with the opponent's
 * phrase table, and SampleNames derives the file names from each text. WriteVoices works in two
 * passes: the first checks the texts and queues one espeak-ng command per text, the second reads
 * the raw files, so all commands must have run before it starts. ToGameFormat does the conversion,
 * and its result is written once under each name.
 */
#include "voices.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "audio.h"
#include "cp1252.h"
#include "faces.h"
#include "sounds.h"
#include "runner.h"

namespace gen {

// A cell is stored when its separator arrives, so empty cells count and keep their position:
// "a,b#c*" gives {a, b} and {c}, while "a,#*" gives {a, ""} and {""}. Text after the star is
// ignored.
std::vector<std::vector<std::string>> ParsePhraseTable(const std::string& text) {
  std::vector<std::vector<std::string>> rows(1);
  std::string cell;
  for (char ch : text) {
    if (ch == 10 || ch == 11 || ch == 13) continue;
    if (ch == ',' || ch == '#' || ch == '*') {
      rows.back().push_back(cell);
      cell.clear();
      // The star has already closed the last cell here, so even a table of a lone "*" yields one
      // row with one empty cell.
      if (ch == '*') return rows;
      if (ch == '#') rows.emplace_back();
      continue;
    }
    cell += ch;
  }
  throw std::runtime_error("phrase table without its closing *");
}

namespace {

const char* const kBids[] = {"18",  "20",  "22",  "23",  "24",  "27",  "30",  "33",  "35",  "36",  "40",  "44",
                             "45",  "46",  "48",  "50",  "54",  "55",  "60",  "63",  "66",  "70",  "72",  "77",
                             "80",  "81",  "84",  "88",  "90",  "96",  "99",  "100", "108", "110", "117", "120",
                             "121", "126", "130", "132", "135", "140", "143", "144", "150", "153", "154", "156",
                             "160", "162", "165", "168", "170", "176", "180", "187", "192", "198", "204", "216"};

// Answers, game names of both card pictures, and the calls of the game.
const char* const kWords[] = {"Ja",     "Passe",  "Hat nichts", "Kreuz",  "Pik",     "Herz",   "Karo",
                              "Null",   "Grand",  "Ramsch",     "Eichel", "Blatt",   "Schelle", "Gesund",
                              "Rum",    "Schiebt", "Jungfrau angesagt", "Spitze", "Kontra", "Re", "Sup", "Hirsch"};

// How espeak-ng should hear a few words of Skat.
std::string Pronounce(const std::string& text) {
  // The match is on the whole text, so a longer phrase containing "Grand" passes unchanged. The
  // respelling goes to the synthesizer only; file names come from the original text.
  static const std::map<std::string, std::string> say = {
      {"Grand", "Grang"}, {"Re", "Reh"}, {"Sup", "Supp"}, {"Pik", "Piek"}};
  auto it = say.find(text);
  return it == say.end() ? text : it->second;
}

std::string ReadAll(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + f.string());
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Catmull-Rom resampling of mono 16-bit speech to the game's rate, with
// the silence around it trimmed and the level evened out.
std::vector<std::int16_t> ToGameFormat(const std::vector<std::int16_t>& mono, int rate) {
  // Samples below 300, about one percent of full scale, count as silence. The speech is the
  // half-open range from first to last.
  std::size_t first = 0, last = mono.size();
  while (first < last && std::abs(int(mono[first])) < 300) ++first;
  while (last > first && std::abs(int(mono[last - 1])) < 300) --last;
  // Keeps 20 ms before and 60 ms after the speech, 441 and 1323 samples at 22050 Hz, so soft
  // beginnings and endings survive the trimming. The comparison below stops the unsigned
  // subtraction from wrapping.
  const std::size_t lead = std::size_t(rate * 0.02), tail = std::size_t(rate * 0.06);
  first = first > lead ? first - lead : 0;
  last = std::min(mono.size(), last + tail);
  // Empty input gives a tenth of a second of silence, 3000 stereo frames, instead of a result
  // without frames.
  if (last <= first) return std::vector<std::int16_t>(2 * std::size_t(kSoundRate / 10), 0);
  // Source samples per output frame: 22050 Hz gives 0.735, so one second of speech becomes about
  // 30000 frames.
  const double step = double(rate) / kSoundRate;
  const std::size_t n = std::size_t((last - first) / step);
  std::vector<double> out(n);
  // Starting at 1 keeps the division for the gain defined when all samples are zero.
  double peak = 1;
  // Neighbours outside the trimmed range repeat its first or last sample, so the four-point curve
  // can be evaluated at both ends.
  auto at = [&](long i) {
    i = std::clamp<long>(i, long(first), long(last) - 1);
    return double(mono[std::size_t(i)]);
  };
  for (std::size_t k = 0; k < n; ++k) {
    const double pos = double(first) + k * step;
    const long i = long(pos);
    const double f = pos - double(i);
    const double p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    double v = p1 + 0.5 * f * (p2 - p0 + f * (2 * p0 - 5 * p1 + 4 * p2 - p3 + f * (3 * (p1 - p2) + p3 - p0)));
    // Fade the cut edges over 5 ms.
    const double edge = std::min(double(k), double(n - 1 - k)) / (kSoundRate * 0.005);
    v *= std::min(1.0, edge);
    out[k] = v;
    // Measured after the fade, so the gain fits the samples that are really written.
    peak = std::max(peak, std::abs(v));
  }
  // Brings the loudest sample to 80 % of full scale: a peak of 13107 gets a gain of about 2.
  const double gain = 0.8 * 32767 / peak;
  std::vector<std::int16_t> st(2 * n);
  for (std::size_t k = 0; k < n; ++k) {
    const auto s = std::int16_t(std::clamp(std::lround(out[k] * gain), -32768L, 32767L));
    st[2 * k] = s;
    st[2 * k + 1] = s;
  }
  return st;
}

}  // namespace

std::vector<std::string> SpokenTexts(const std::filesystem::path& srcData, int n) {
  std::vector<std::string> texts(std::begin(kBids), std::end(kBids));
  texts.insert(texts.end(), std::begin(kWords), std::end(kWords));
  const auto table = srcData / "enemies" / std::to_string(n) / "data.txt";
  // The table is optional; an opponent without one still gets the bids and fixed words.
  if (std::filesystem::exists(table)) {
    std::vector<std::vector<std::string>> rows;
    try {
      rows = ParsePhraseTable(ReadAll(table));
    } catch (const std::exception& e) {
      throw std::runtime_error(table.string() + ": " + e.what());
    }
    // A "#" directly before the closing star opens one more row, which counts toward this limit.
    if (rows.size() > 20) throw std::runtime_error(table.string() + ": more than 20 rows");
    for (const auto& row : rows) {
      if (row.size() > 20) throw std::runtime_error(table.string() + ": a row with more than 20 phrases");
      for (const auto& cell : row)
        if (!cell.empty()) texts.push_back(cell);
    }
  }
  std::sort(texts.begin(), texts.end());
  // unique drops only adjacent duplicates, hence the sort. A phrase that repeats a fixed word such
  // as "Ja" is then spoken once.
  texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
  return texts;
}

// "für" gives "FüR" and "FÜR"; "Ja" gives "JA" twice, which the set reduces to one name.
std::set<std::string> SampleNames(const std::string& utf8) {
  std::string cp, err;
  if (!Utf8ToCp1252(utf8, cp, err)) throw std::runtime_error("\"" + utf8 + "\": " + err);
  std::string ascii = cp, full = cp;
  for (char& c : ascii)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  for (char& c : full) {
    const auto u = static_cast<unsigned char>(c);
    // In Windows-1252 these small letters lie 32 above their capitals. 0xF7 is the division sign
    // and would turn into the multiplication sign; ß at 0xDF is outside the range and stays.
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) c = char(u - 32);
    else if (u == 0x9A || u == 0x9C || u == 0x9E) c = char(u - 16);  // š œ ž
    else if (u == 0xFF) c = char(0x9F);
  }
  for (const std::string* s : {&ascii, &full})
    for (unsigned char u : *s)
      if (u < 32 || u == '/' || u == '\\')
        throw std::runtime_error("\"" + utf8 + "\" cannot name a file");
  return {ascii, full};
}

void WriteVoices(const std::filesystem::path& srcData, const std::filesystem::path& outData) {
  namespace fs = std::filesystem;
  // The process id keeps simultaneous runs apart; leftovers under the same id are removed first.
  const fs::path tmp = fs::temp_directory_path() / ("skatgen-voices-" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  struct Job {
    int n;
    std::string text;
    fs::path raw;
  };
  std::vector<Job> jobs;
  std::vector<Command> cmds;
  for (int n = 1; n <= kOpponents; ++n) {
    const Voice v = OpponentVoice(n);
    for (const auto& text : SpokenTexts(srcData, n)) {
      // espeak-ng would take a text with a leading minus for an option.
      if (text.empty() || text[0] == '-') throw std::runtime_error("cannot speak \"" + text + "\"");
      SampleNames(text);  // fails early on a text that cannot be a file name
      Job j{n, text, tmp / (std::to_string(jobs.size()) + ".wav")};
      // Built before j is moved into jobs, since the command still needs its path.
      cmds.push_back({"espeak-ng", "-v", std::string("de+") + v.variant, "-p", std::to_string(v.pitch), "-s",
                      std::to_string(v.speed), "-w", j.raw.string(), Pronounce(text)});
      jobs.push_back(std::move(j));
    }
  }
  RunAll(cmds);
  ParallelFor(int(jobs.size()), [&](int i) {
    const Job& j = jobs[std::size_t(i)];
    int rate = 0, channels = 0;
    std::vector<std::int16_t> pcm = ReadWav16(j.raw, rate, channels);
    // ToGameFormat treats neighbouring samples as consecutive in time, which interleaved channels
    // would break.
    if (channels != 1) throw std::runtime_error(j.raw.string() + ": expected mono speech");
    const auto out = ToGameFormat(pcm, rate);
    for (const auto& name : SampleNames(j.text))
      WriteWav(outData / "enemies" / std::to_string(j.n) / (name + ".wav"), kSoundRate, 2, out);
  });
  fs::remove_all(tmp);
}

}  // namespace gen
