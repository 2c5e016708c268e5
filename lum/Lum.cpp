/*
 * Builds the library's exceptions and prepares size-prefixed records; InitRecord zeroes before it
 * stores the size, because the size field lies inside the zeroed bytes.
 */
#include "lum/Lum.h"

ELumError::ELumError(const std::string& Name, const std::string& Text, std::uint32_t Code)
    : Message(Name + ":\r" + Text), ErrorCode(Code) {}

ELumError::ELumError(const std::string& Message) : Message(Message) {}

void InitRecord(void* Rec, int Size) {
  CheckRange(Size, 4, 0x7FFFFFFF);
  std::memset(Rec, 0, static_cast<std::size_t>(Size));
  const std::uint32_t size = static_cast<std::uint32_t>(Size);
  std::memcpy(Rec, &size, sizeof size);  // little-endian, like the records
}
