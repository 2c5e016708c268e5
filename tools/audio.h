// Sound for the generator: PCM WAV writing and a few synthesis pieces
// (oscillators, envelopes, a plucked string, drums, a small reverb).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace gen {

// Stereo float samples at a fixed rate, mixed into, then written.
struct Track {
  explicit Track(int rate, double seconds = 0)
      : rate(rate), l(std::size_t(seconds * rate), 0.0f), r(std::size_t(seconds * rate), 0.0f) {}
  int rate;
  std::vector<float> l, r;
  std::size_t size() const { return l.size(); }
  void Grow(std::size_t n) {
    if (n > l.size()) {
      l.resize(n, 0.0f);
      r.resize(n, 0.0f);
    }
  }
  // Adds a mono signal at time t with gain and pan (-1 left .. 1 right).
  void Add(const std::vector<float>& mono, double t, double gain, double pan = 0);
  // Scales the whole track so its peak is at peak (0..1).
  void Normalise(double peak);
  // Removes any DC offset, scales the track to the given RMS level and
  // rounds off peaks above 0.7 so that nothing passes 0.95.
  void Master(double rms);
};

// 16-bit PCM RIFF WAVE, 44-byte header, RIFF size = file size - 8.
void WriteWav(const std::filesystem::path& file, int rate, int channels, const std::vector<std::int16_t>& samples);
void WriteWav(const std::filesystem::path& file, const Track& t);
// Reads a 16-bit PCM WAV written by espeak-ng or by WriteWav: rate,
// channels and the interleaved samples. Throws when it is not one.
std::vector<std::int16_t> ReadWav16(const std::filesystem::path& file, int& rate, int& channels);

double MidiHz(double note);

namespace synth {
// Each returns a mono signal of the given length at the rate.
std::vector<float> Tone(int rate, double hz, double seconds, const std::vector<double>& harmonics,
                        double attack, double decay, double vibrato = 0);
std::vector<float> Pluck(int rate, double hz, double seconds, double brightness, std::uint32_t seed);
std::vector<float> Bell(int rate, double hz, double seconds, double index);
std::vector<float> Kick(int rate);
std::vector<float> Snare(int rate, std::uint32_t seed);
std::vector<float> Hat(int rate, double seconds, std::uint32_t seed);
// Schroeder reverb in place: wet mix 0..1.
void Reverb(Track& t, double wet, double room);
// One-pole low-pass in place.
void LowPass(std::vector<float>& x, int rate, double hz);
}  // namespace synth

}  // namespace gen
