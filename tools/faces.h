// The twenty opponents' heads: face pictures with the mouth closed and
// talking, the relief (depth) and the mouth-weight pictures, and each
// opponent's voice.
#pragma once

#include <filesystem>
#include <string>

#include "image.h"

namespace gen {

struct Voice {
  const char* variant;  // espeak-ng German voice variant
  int pitch;            // 0..99
  int speed;            // words per minute
};

constexpr int kOpponents = 20;
Voice OpponentVoice(int n);  // n = 1..20

// Face picture of opponent n (1..20), size x size pixels.
Image FacePicture(int n, bool talking, int size);
// ko1a.bmp: bright is raised; ko1b.bmp: dark moves with the mouth.
Image HeadRelief(int n);
Image MouthWeights(int n);

// A quick software view of the head as the view builds it from these
// pictures, turned by yaw degrees; for looking at the result.
Image HeadPreview(int n, bool talking, double yaw, int size);

void WriteFaces(const std::filesystem::path& dataDir);

}  // namespace gen
