/*
 * Shuffles the numbers 0 to 255 by a seed and uses the resulting table to pick a gradient for each
 * corner of a grid cell. At blends the four corner values into one smooth sample; Fbm adds up such
 * samples at rising frequency.
 */
#include "noise.h"

#include <cmath>

namespace gen {

Noise::Noise(std::uint32_t seed) {
  Lcg rng(seed);
  for (int i = 0; i < 256; ++i) perm_[i] = std::uint8_t(i);
  for (int i = 255; i > 0; --i) {
    const int j = int(rng.Next() % std::uint32_t(i + 1));
    std::swap(perm_[i], perm_[j]);
  }
  // The second copy saves wrapping the index: the largest one At forms is 255 + 255 + 1 = 511.
  for (int i = 0; i < 256; ++i) perm_[256 + i] = perm_[i];
}

namespace {
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
double Grad(int h, double x, double y) {
  switch (h & 7) {
    case 0: return x + y;
    case 1: return x - y;
    case 2: return -x + y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}
}  // namespace

double Noise::At(double x, double y) const {
  const double fx = std::floor(x), fy = std::floor(y);
  const int xi = int(fx) & 255, yi = int(fy) & 255;
  const double dx = x - fx, dy = y - fy;
  const double u = Fade(dx), v = Fade(dy);
  const int aa = perm_[perm_[xi] + yi], ab = perm_[perm_[xi] + yi + 1];
  const int ba = perm_[perm_[xi + 1] + yi], bb = perm_[perm_[xi + 1] + yi + 1];
  const double x1 = Grad(aa, dx, dy) + u * (Grad(ba, dx - 1, dy) - Grad(aa, dx, dy));
  const double x2 = Grad(ab, dx, dy - 1) + u * (Grad(bb, dx - 1, dy - 1) - Grad(ab, dx, dy - 1));
  return x1 + v * (x2 - x1);
}

double Noise::Fbm(double x, double y, int octaves) const {
  double sum = 0, amp = 1, freq = 1, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * At(x * freq, y * freq);
    norm += amp;
    amp *= 0.5;
    freq *= 2;
  }
  // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the result within the range
  // of At.
  return sum / norm;
}

}  // namespace gen
