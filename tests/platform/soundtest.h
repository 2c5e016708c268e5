// Helpers for the sound tests: choosing SDL's audio driver for one test, and
// recording what the device played through SDL's disk driver.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/sounddev.h"

namespace soundtest {

// Sets SDL_AUDIODRIVER (and optionally more variables) for one scope.
class Env {
public:
  Env(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    setenv(name, value.c_str(), 1);
  }
  ~Env() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

private:
  std::string name_, old_;
  bool had_ = false;
};

struct Driver : Env {
  explicit Driver(const std::string& name) : Env("SDL_AUDIODRIVER", name) {}
};

// Fills a buffer with a sine of the given amplitude (0..1) on every channel.
inline void FillSine(SoundBuffer& b, double hz, double amplitude) {
  const PcmFormat& f = b.Format();
  const std::size_t frameBytes = static_cast<std::size_t>(f.Channels * f.Bits / 8);
  const std::size_t frames = b.Size() / frameBytes;
  std::uint8_t* p = b.Data();
  for (std::size_t i = 0; i < frames; ++i) {
    const double v = amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / f.Rate);
    for (int c = 0; c < f.Channels; ++c) {
      if (f.Bits == 8) {
        *p++ = static_cast<std::uint8_t>(std::lround(128 + v * 127));
      } else {
        const auto s = static_cast<std::int16_t>(std::lround(v * 32767));
        *p++ = static_cast<std::uint8_t>(s & 0xFF);
        *p++ = static_cast<std::uint8_t>((s >> 8) & 0xFF);
      }
    }
  }
}

struct Recording {
  bool ok = false;
  std::string error;
  int rate = 0;
  long toneFrames = 0;           // frames from the first to the last audible one
  double leftRms = 0, rightRms = 0;  // over the middle of the tone, full scale 1
};

// Levels of the last sound in a raw 16-bit stereo recording (sounds are
// told apart by a tenth of a second of silence between them).
inline Recording Analyse(const std::vector<std::int16_t>& s, int rate) {
  Recording r;
  r.rate = rate;
  const long frames = static_cast<long>(s.size() / 2);
  auto audible = [&](long i) { return std::abs(s[2 * i]) > 100 || std::abs(s[2 * i + 1]) > 100; };
  long last = frames - 1;
  while (last >= 0 && !audible(last)) --last;
  if (last < 0) {
    r.error = "nothing audible was played";
    return r;
  }
  long first = last;
  for (long quiet = 0, i = last; i >= 0 && quiet < rate / 10; --i) {
    if (audible(i)) {
      first = i;
      quiet = 0;
    } else {
      ++quiet;
    }
  }
  r.toneFrames = last - first + 1;
  const long from = first + r.toneFrames / 10, to = last - r.toneFrames / 10;
  double l = 0, rr = 0;
  for (long i = from; i < to; ++i) {
    l += double(s[2 * i]) * s[2 * i];
    rr += double(s[2 * i + 1]) * s[2 * i + 1];
  }
  const double n = double(std::max(1L, to - from)) * 32767.0 * 32767.0;
  r.leftRms = std::sqrt(l / n);
  r.rightRms = std::sqrt(rr / n);
  r.ok = true;
  return r;
}

// Waits (in a test only) until the buffer has finished, at most 5 seconds.
inline void WaitUntilDone(const std::function<bool()>& playing) {
  const Uint64 t0 = SDL_GetTicks64();
  while (playing() && SDL_GetTicks64() - t0 < 5000) SDL_Delay(10);
}

// Opens the device on the disk driver, lets `start` start a sound (it returns
// what keeps the sound alive), waits until it has finished, closes the device
// and analyses the file the driver wrote.
template <class Keep>
Recording Record(const std::function<Keep(std::shared_ptr<SoundDevice>)>& start,
                 const std::function<bool(const Keep&)>& playing) {
  Recording r;
  const std::string file = std::string(::testing::TempDir()) + "/sound_" +
                           std::to_string(getpid()) + ".raw";
  std::remove(file.c_str());
  {
    Driver driver("disk");
    Env out("SDL_DISKAUDIOFILE", file);
    auto dev = SoundDevice::Open();
    if (!dev) {
      r.error = "the disk driver did not open";
      return r;
    }
    if (dev->Format() != AUDIO_S16LSB || dev->Channels() != 2) {
      r.error = "the device is not 16-bit stereo";
      return r;
    }
    r.rate = dev->Rate();
    Keep keep = start(dev);
    WaitUntilDone([&] { return playing(keep); });
    SDL_Delay(150);  // the last mixed blocks reach the file
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                           static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
  std::remove(file.c_str());
  const int rate = r.rate;
  return Analyse(samples, rate);
}

inline Recording Record(
    const std::function<std::unique_ptr<SoundBuffer>(std::shared_ptr<SoundDevice>)>& start) {
  using Keep = std::unique_ptr<SoundBuffer>;
  return Record<Keep>(start, [](const Keep& k) { return k && k->Playing(); });
}

}  // namespace soundtest
