/*
 * Builds sound in memory and moves it to and from 16-bit WAV files. The synth functions return
 * mono float buffers, which Track::Add mixes into a stereo track at a given time and pan. Reverb,
 * Normalise and Master then rework the whole track in place, and WriteWav turns it into
 * interleaved integers. The levelling steps measure only what is already in the track, so they
 * belong after the last Add and after Reverb. Noise comes from generators with given seeds, so
 * equal arguments give equal sound.
 */
#include "audio.h"
#include "bytes.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "image.h"
#include "noise.h"

namespace gen {

void Track::Add(const std::vector<float>& mono, double t, double gain, double pan) {
  // A negative time counts as 0, and the position is cut to a whole sample: 0.5 s at 44100 Hz
  // starts at 22050.
  const std::size_t start = std::size_t(std::max(0.0, t) * rate);
  // Lengthens both channels first, so the additions below stay in range and a sound may run past
  // the old end.
  Grow(start + mono.size());
  // Equal-power pan.
  const double a = (pan + 1) * M_PI / 4;
  // The factor M_SQRT2 makes the centre neutral: pan 0 gives cos(45°) * 1.414 = 1 on both sides.
  // Hard left gives 1.414 and 0.
  const float gl = float(gain * std::cos(a) * M_SQRT2), gr = float(gain * std::sin(a) * M_SQRT2);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    l[start + i] += mono[i] * gl;
    r[start + i] += mono[i] * gr;
  }
}

void Track::Normalise(double peak) {
  // The tiny start value keeps the division below finite for a silent or empty track.
  float m = 1e-9f;
  for (std::size_t i = 0; i < l.size(); ++i) m = std::max({m, std::abs(l[i]), std::abs(r[i])});
  // One factor from the louder channel serves both, which keeps the stereo balance.
  const float k = float(peak / m);
  for (std::size_t i = 0; i < l.size(); ++i) {
    l[i] *= k;
    r[i] *= k;
  }
}

// Works in three passes: filter, measure the RMS over both channels, then scale and round off. The
// measurement has to follow the filter, or an offset would count as loudness. Rounding comes last,
// so a track with many peaks ends somewhat below the requested level.
void Track::Master(double rms) {
  // A gentle 20 Hz high-pass takes out the offset.
  const double a = std::exp(-2 * M_PI * 20.0 / rate);
  for (std::vector<float>* ch : {&l, &r}) {
    double prevIn = 0, prevOut = 0;
    for (auto& v : *ch) {
      const double out = a * (prevOut + v - prevIn);
      // The filter needs the unfiltered sample next time round, so it is kept before v is
      // overwritten.
      prevIn = v;
      prevOut = out;
      v = float(out);
    }
  }
  double sum = 0;
  for (std::size_t i = 0; i < l.size(); ++i) sum += double(l[i]) * l[i] + double(r[i]) * r[i];
  // Both channels are counted, hence 2 * size; the minimum of 1 covers an empty track.
  const double now = std::sqrt(sum / std::max<std::size_t>(1, 2 * l.size()));
  const double k = now > 0 ? rms / now : 1;
  for (std::vector<float>* ch : {&l, &r})
    for (auto& v : *ch) {
      double x = v * k;
      const double m = std::abs(x);
      // Up to 0.7 the signal is unchanged, and the curve leaves that point with slope 1, so there
      // is no kink. A level of 1.0 becomes 0.7 + 0.25 * tanh(1.2), about 0.91.
      if (m > 0.7) x = std::copysign(0.7 + 0.25 * std::tanh((m - 0.7) / 0.25), x);
      v = float(x);
    }
}

// Expects interleaved samples, with channels values per frame. 100 samples make 200 data bytes, a
// RIFF size of 236 and a file of 244 bytes.
void WriteWav(const std::filesystem::path& file, int rate, int channels, const std::vector<std::int16_t>& samples) {
  const std::uint32_t data = std::uint32_t(samples.size() * 2);
  std::string s;
  s.reserve(44 + data);
  s += "RIFF";
  Put32(s, 36 + data);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, unsigned(channels));
  Put32(s, std::uint32_t(rate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(s, std::uint32_t(rate * channels * 2));
  Put16(s, unsigned(channels * 2));
  Put16(s, 16);
  s += "data";
  Put32(s, data);
  for (std::int16_t v : samples) Put16(s, std::uint16_t(v));
  WriteBytes(file, s);
}

void WriteWav(const std::filesystem::path& file, const Track& t) {
  std::vector<std::int16_t> pcm(t.size() * 2);
  // Triangular dither from a fixed generator keeps the output repeatable.
  Lcg rng(7);
  for (std::size_t i = 0; i < t.size(); ++i) {
    for (int c = 0; c < 2; ++c) {
      const double v = (c ? t.r[i] : t.l[i]) * 32767.0 + (rng.Uniform() - rng.Uniform());
      // Clamping before the narrowing makes an overload clip; a bare cast would wrap it to the
      // opposite sign.
      pcm[i * 2 + c] = std::int16_t(std::clamp(std::lround(v), -32768L, 32767L));
    }
  }
  WriteWav(file, t.rate, 2, pcm);
}

// Walks the chunks until it meets the data. A file that cannot be opened reads as empty and fails
// the first size check, so it throws like a foreign format.
std::vector<std::int16_t> ReadWav16(const std::filesystem::path& file, int& rate, int& channels) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string s = ss.str();
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
    throw std::runtime_error(file.string() + ": not a WAV file");
  std::size_t pos = 12;
  int bits = 0;
  rate = channels = 0;
  while (pos + 8 <= s.size()) {
    const std::string id = s.substr(pos, 4);
    std::uint32_t size = Le32(s, pos + 4);
    pos += 8;
    if (id == "fmt " && pos + 16 <= s.size()) {
      // Format tag 1 is plain PCM; other tags leave the loop for the throw at the end.
      if (Le16(s, pos) != 1) break;
      channels = int(Le16(s, pos + 2));
      rate = int(Le32(s, pos + 4));
      bits = int(Le16(s, pos + 14));
    } else if (id == "data") {
      // espeak-ng writing to a pipe leaves the sizes open; take the rest.
      if (size == 0 || size == 0xffffffffu || pos + size > s.size()) size = std::uint32_t(s.size() - pos);
      // bits is still 0 if no format chunk came first, so such a file is refused as well.
      if (bits != 16 || channels < 1) break;
      std::vector<std::int16_t> out(size / 2);
      for (std::size_t i = 0; i < out.size(); ++i) out[i] = std::int16_t(Le16(s, pos + 2 * i));
      return out;
    }
    // RIFF chunks are padded to an even length: a size of 5 moves on by 6.
    pos += size + (size & 1);
  }
  throw std::runtime_error(file.string() + ": not 16-bit PCM");
}

// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880.
double MidiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

namespace synth {

// Sums sine partials, harmonics[0] being the fundamental, under a linear attack, an exponential
// decay and a 30 ms release that avoids a click at the end.
std::vector<float> Tone(int rate, double hz, double seconds, const std::vector<double>& harmonics, double attack,
                        double decay, double vibrato) {
  const std::size_t n = std::size_t(seconds * rate);
  std::vector<float> out(n);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    const double f = hz * (1 + vibrato * std::sin(2 * M_PI * 5.2 * t) * std::min(1.0, t / 0.3));
    // Adding up the phase keeps the wave continuous while vibrato moves the frequency; hz * t with
    // a changing hz would jump.
    phase += 2 * M_PI * f / rate;
    double v = 0;
    for (std::size_t h = 0; h < harmonics.size(); ++h) {
      // Partials near half the sample rate would fold back as false tones. At 44100 Hz the limit
      // is 19845, so a 440 Hz tone keeps at most 45.
      if (hz * double(h + 1) > rate * 0.45) break;
      v += harmonics[h] * std::sin(phase * double(h + 1));
    }
    const double env = std::min(1.0, t / attack) * std::exp(-t / decay);
    const double release = std::min(1.0, (seconds - t) / 0.03);
    out[i] = float(v * env * release);
  }
  return out;
}

// A Karplus-Strong string: a noise burst circulates in a delay line one period long, 100 samples
// for 440 Hz at 44100. Averaging neighbours on each pass wears the high partials away first.
std::vector<float> Pluck(int rate, double hz, double seconds, double brightness, std::uint32_t seed) {
  const std::size_t n = std::size_t(seconds * rate);
  // At least 2 samples, so that an entry and its neighbour differ.
  const std::size_t period = std::max<std::size_t>(2, std::size_t(rate / hz));
  std::vector<float> buf(period), out(n);
  Lcg rng(seed);
  for (auto& b : buf) b = float(rng.Uniform() * 2 - 1);
  // Soften the initial burst for a warmer attack.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 1; i < period; ++i) buf[i] = 0.5f * (buf[i] + buf[i - 1]);
  std::size_t k = 0;
  // brightness 0..1: how long the string rings.
  const float damp = float(0.985 + 0.0145 * std::clamp(brightness, 0.0, 1.0));
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t next = (k + 1) % period;
    const float v = buf[k];
    buf[k] = damp * 0.5f * (buf[k] + buf[next]) * 1.0f;
    out[i] = v * float(std::min(1.0, (seconds - double(i) / rate) / 0.05));
    k = next;
  }
  return out;
}

// Frequency modulation at 3.5 times the pitch gives the inharmonic partials of a bell. The
// modulation fades faster than the loudness, so the tone grows purer as it rings.
std::vector<float> Bell(int rate, double hz, double seconds, double index) {
  const std::size_t n = std::size_t(seconds * rate);
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    const double env = std::exp(-t * 2.5) * std::min(1.0, t / 0.004);
    const double mod = index * std::exp(-t * 3) * std::sin(2 * M_PI * hz * 3.5 * t);
    out[i] = float(env * std::sin(2 * M_PI * hz * t + mod) * std::min(1.0, (seconds - t) / 0.05));
  }
  return out;
}

std::vector<float> Kick(int rate) {
  const std::size_t n = std::size_t(0.35 * rate);
  std::vector<float> out(n);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    // The pitch drops from 45 + 90 = 135 Hz towards 45, reaching about 49 after 0.1 s.
    phase += 2 * M_PI * (45 + 90 * std::exp(-t * 30)) / rate;
    out[i] = float(std::sin(phase) * std::exp(-t * 9));
  }
  return out;
}

std::vector<float> Snare(int rate, std::uint32_t seed) {
  const std::size_t n = std::size_t(0.22 * rate);
  std::vector<float> out(n);
  Lcg rng(seed);
  float lp = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    const float w = float(rng.Uniform() * 2 - 1);
    // Smooths the noise by moving halfway to each new value; the 190 Hz body added below dies
    // sooner than this rattle.
    lp += 0.5f * (w - lp);
    out[i] = float((0.7 * lp * std::exp(-t * 18)) + 0.4 * std::sin(2 * M_PI * 190 * t) * std::exp(-t * 25));
  }
  return out;
}

std::vector<float> Hat(int rate, double seconds, std::uint32_t seed) {
  const std::size_t n = std::size_t(seconds * rate);
  std::vector<float> out(n);
  Lcg rng(seed);
  float prev = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate;
    const float w = float(rng.Uniform() * 2 - 1);
    // The decay rate follows the length, so from 5 ms upwards the sound ends near exp(-6), about
    // 0.0025: 0.2 s gives a rate of 30.
    out[i] = float((w - prev) * std::exp(-t * 60 / std::max(0.05, seconds * 10)));  // high-passed noise
    prev = w;
  }
  return out;
}

void LowPass(std::vector<float>& x, int rate, double hz) {
  // The share of the gap closed per sample; 1000 Hz at 44100 gives about 0.13.
  const float a = float(1 - std::exp(-2 * M_PI * hz / rate));
  float y = 0;
  for (auto& v : x) {
    y += a * (v - y);
    v = y;
  }
}

namespace {
// A delay line feeding back into itself. The loop's gain at low frequencies is fb, so fb must stay
// below 1 for the echo to die out.
struct Comb {
  std::vector<float> buf;
  std::size_t i = 0;
  float fb, store = 0;
  float Run(float x) {
    const float out = buf[i];
    // A low-pass inside the loop, so high frequencies fade sooner with each round.
    store = out * 0.8f + store * 0.2f;
    buf[i] = x + store * fb;
    i = (i + 1) % buf.size();
    return out;
  }
};
// Spreads echoes out in time to thicken the tail; b is read before its slot is overwritten.
struct AllPass {
  std::vector<float> buf;
  std::size_t i = 0;
  float Run(float x) {
    const float b = buf[i];
    const float out = -x + b;
    buf[i] = x + b * 0.5f;
    i = (i + 1) % buf.size();
    return out;
  }
};
}  // namespace

void Reverb(Track& t, double wet, double room) {
  const double k = t.rate / 44100.0;
  const int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  const int alls[] = {556, 441, 341, 225};
  // Done before the filters run, so they also pass over the added silence and fill it with the
  // tail. Each call lengthens the track by 1.5 s.
  t.Grow(t.size() + std::size_t(t.rate * 1.5));  // room for the tail
  for (int ch = 0; ch < 2; ++ch) {
    std::vector<float>& x = ch ? t.r : t.l;
    std::vector<Comb> cs;
    // Lengths are given for 44100 Hz and scaled by k, 1116 becoming 1214 at 48000. The right
    // channel's delays are 23 longer, so the two tails differ and sound wide.
    for (int c : combs) cs.push_back(Comb{std::vector<float>(std::size_t((c + ch * 23) * k), 0.0f), 0, float(room)});
    std::vector<AllPass> as;
    for (int a : alls) as.push_back(AllPass{std::vector<float>(std::size_t((a + ch * 23) * k), 0.0f)});
    for (auto& v : x) {
      const float in = v * 0.015f;
      float acc = 0;
      // The combs run side by side and are summed, then the all-passes run one after another.
      for (auto& c : cs) acc += c.Run(in);
      for (auto& a : as) acc = a.Run(acc);
      v = float(v * (1 - wet * 0.5) + acc * wet * 3);
    }
  }
}

}  // namespace synth

}  // namespace gen
