#include "sounds.h"

#include <cmath>
#include <stdexcept>

namespace gen {

namespace {

// A short sine chirp from f0 to f1 with a few soft harmonics and a fast
// exponential decay: a clean, glassy click.
std::vector<float> Chirp(double f0, double f1, double seconds, double decay, double body) {
  const std::size_t n = std::size_t(seconds * kSoundRate);
  std::vector<float> out(n);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / kSoundRate;
    const double f = f0 + (f1 - f0) * std::min(1.0, t / (seconds * 0.5));
    phase += 2 * M_PI * f / kSoundRate;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / decay) * std::min(1.0, (seconds - t) / 0.01);
    out[i] = float(env * (std::sin(phase) + body * std::sin(2 * phase) + 0.15 * std::sin(3 * phase)));
  }
  return out;
}

}  // namespace

Track UiSound(const std::string& name) {
  Track t(kSoundRate);
  if (name == "up") {  // a click is released: rising, bright
    t.Add(Chirp(880, 1320, 0.12, 0.035, 0.3), 0, 0.55);
    t.Add(Chirp(1760, 1980, 0.06, 0.015, 0.0), 0.012, 0.18);
  } else if (name == "down") {  // pressed: lower and rounder
    t.Add(Chirp(520, 390, 0.12, 0.04, 0.45), 0, 0.6);
  } else if (name == "over") {  // the pointer arrives: a faint tick
    t.Add(Chirp(2400, 2600, 0.045, 0.009, 0.0), 0, 0.25);
  } else {
    throw std::runtime_error("no interface sound " + name);
  }
  return t;
}

void WriteUiSounds(const std::filesystem::path& dataDir) {
  for (const char* n : {"up", "down", "over"}) WriteWav(dataDir / "sound" / (std::string(n) + ".wav"), UiSound(n));
}

}  // namespace gen
