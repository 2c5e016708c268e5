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

struct TCardSet {
  std::uint32_t Bits = 0;

  bool Has(int wert, int farbe) const { return (Bits & SetCardBit(wert, farbe)) != 0; }
  int Count() const { return std::popcount(Bits); }
  int CountWert(int wert) const { return std::popcount(Bits & SetWertBits(wert)); }
  // The Farbe's byte: bit Wert - 1 for each card of it.
  std::uint32_t Farbe(int farbe) const { return (Bits >> (8 * (farbe - 1))) & 0xFFu; }
  // The same without the Bube.
  std::uint32_t PlainFarbe(int farbe) const {
    return Farbe(farbe) & ~(std::uint32_t{1} << (WertBube - 1));
  }
};
