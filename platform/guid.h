// A 16-byte globally unique id, laid out as the platform's records carry it.
#pragma once

#include <cstdint>

struct TGUID {
  std::uint32_t D1 = 0;
  std::uint16_t D2 = 0;
  std::uint16_t D3 = 0;
  std::uint8_t D4[8] = {};
};
static_assert(sizeof(TGUID) == 16);
