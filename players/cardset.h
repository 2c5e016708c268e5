// A set of distinct, valid cards as one bit per card, for the evaluation of
// a dealt hand: membership, counts and the highest or lowest card of a suit
// are single bit operations instead of scans over a card list.
#pragma once

#include <bit>
#include <cstdint>

#include "engine/typen.h"

// Bit 8 * (Farbe - 1) + Wert - 1: each Farbe takes one byte, its cards in
// Wert order.
inline constexpr std::uint32_t SetCardBit(int wert, int farbe) {
  return std::uint32_t{1} << (8 * (farbe - 1) + wert - 1);
}

// Every card of one Wert.
inline constexpr std::uint32_t SetWertBits(int wert) { return 0x01010101u << (wert - 1); }

inline constexpr std::uint32_t kSetBuben = SetWertBits(WertBube);

// The number of cards in a Farbe's byte. The baseline x86-64 the game is
// built for has no popcount instruction, and a table is cheaper than the
// bit-twiddling put in its place.
inline int CountBits8(std::uint32_t farbeBits) {
  static constexpr auto kTable = [] {
    struct {
      std::uint8_t n[256];
    } t{};
    for (int i = 0; i < 256; ++i) t.n[i] = static_cast<std::uint8_t>(std::popcount(unsigned(i)));
    return t;
  }();
  return kTable.n[farbeBits & 0xFFu];
}

struct TCardSet {
  std::uint32_t Bits = 0;

  bool Has(int wert, int farbe) const { return (Bits & SetCardBit(wert, farbe)) != 0; }
  bool HasWert(int wert) const { return (Bits & SetWertBits(wert)) != 0; }
  // One bit per Farbe, each the low bit of its byte: the multiplication
  // adds the four bytes into the top one.
  int CountWert(int wert) const {
    return static_cast<int>((((Bits >> (wert - 1)) & 0x01010101u) * 0x01010101u) >> 24);
  }
  // The Farbe's byte: bit Wert - 1 for each card of it.
  std::uint32_t Farbe(int farbe) const { return (Bits >> (8 * (farbe - 1))) & 0xFFu; }
  // The same without the Bube.
  std::uint32_t PlainFarbe(int farbe) const {
    return Farbe(farbe) & ~(std::uint32_t{1} << (WertBube - 1));
  }
};
