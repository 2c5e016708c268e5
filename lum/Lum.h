// Root of the wrapper library: the common object base, the exception every
// failed platform call raises, and the size-prefixed record helper.
#pragma once

#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <type_traits>

#include "platform/rtl.h"

// Platform result code: zero is success, failures have the top bit set.
using HRESULT = std::int32_t;

// Common ancestor of the library's objects. ClassName gives the actual
// class's name, which the error messages of the wrappers start with.
class TLumObject {
public:
  virtual ~TLumObject() = default;
  virtual const char* ClassName() const { return "TLumObject"; }

protected:
  TLumObject() = default;
  TLumObject(const TLumObject&) = default;
  TLumObject& operator=(const TLumObject&) = default;
};

// A failed wrapper call. The message is Name + ":" + CR + Text (byte 13, no
// line feed); ErrorCode keeps the platform result code bit for bit.
class ELumError : public std::exception {
public:
  ELumError(const std::string& Name, const std::string& Text, std::uint32_t Code);
  // A plain message without a platform code (ErrorCode 0).
  explicit ELumError(const std::string& Message);

  const char* what() const noexcept override { return Message.c_str(); }

  std::string Message;
  int HelpContext = 0;
  std::uint32_t ErrorCode = 0;
};

// Zeroes the first Size bytes of Rec and stores Size in its first 32-bit
// field, as the platform's records expect. Size must be at least 4.
void InitRecord(void* Rec, int Size);

// Typed form: Size is checked against the record so it cannot write past it.
template <class T>
void InitRecord(T& Rec, int Size) {
  static_assert(std::is_trivially_copyable_v<T>, "records are plain bytes");
  static_assert(sizeof(T) >= 4, "a record starts with its 32-bit size");
  CheckRange(Size, 4, static_cast<long long>(sizeof(T)));
  InitRecord(static_cast<void*>(&Rec), Size);
}
