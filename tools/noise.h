// Deterministic gradient noise for the generated textures (tables, skin of
// the faces): the same picture on every machine and every run.
#pragma once

#include <cstdint>

namespace gen {

class Noise {
public:
  explicit Noise(std::uint32_t seed);
  // Gradient noise in about -1..1.
  double At(double x, double y) const;
  // Sum of octaves, each twice the frequency and half the amplitude.
  double Fbm(double x, double y, int octaves) const;

private:
  std::uint8_t perm_[512];
};

// A small deterministic generator (for placing things, not for games).
class Lcg {
public:
  explicit Lcg(std::uint64_t seed) : s_(seed * 6364136223846793005ull + 1442695040888963407ull) {}
  std::uint32_t Next() {
    s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
    return std::uint32_t(s_ >> 33);
  }
  double Uniform() { return Next() / 2147483648.0; }  // [0, 1)

private:
  std::uint64_t s_;
};

}  // namespace gen
