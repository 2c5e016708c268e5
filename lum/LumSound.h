// The sound wrapper: a device object, static sample buffers with lock,
// volume, pan and play, and samples loaded from PCM WAV files. Every failed
// device call raises ELumSoundError. Without a device the objects exist but
// do nothing, so the game runs silent.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "lum/Lum.h"
#include "lum/Wave.h"
#include "platform/guid.h"
#include "platform/sounddev.h"

// Result codes of the sound device, with the values the classic API gives them.
inline constexpr HRESULT DS_OK = 0;
inline constexpr HRESULT DSERR_ALLOCATED = static_cast<HRESULT>(0x8878000Au);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = static_cast<HRESULT>(0x8878001Eu);
inline constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
inline constexpr HRESULT DSERR_PRIOLEVELNEEDED = static_cast<HRESULT>(0x88780046u);
inline constexpr HRESULT DSERR_BADFORMAT = static_cast<HRESULT>(0x88780064u);
inline constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
inline constexpr HRESULT DSERR_ALREADYINITIALIZED = static_cast<HRESULT>(0x88780082u);
inline constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096u);
inline constexpr HRESULT DSERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x887800A0u);
inline constexpr HRESULT DSERR_UNINITIALIZED = static_cast<HRESULT>(0x887800AAu);
inline constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT DSERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT DSERR_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
inline constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT DSERR_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);

// The description of a result code, or "Unrecognized Error".
std::string SoundErrorText(HRESULT Code);

class ELumSoundError : public ELumError {
public:
  // Name is "Class.Operation"; the text is the code's description.
  ELumSoundError(const std::string& Name, HRESULT Code);
  // A plain message, code 0.
  explicit ELumSoundError(const std::string& Message);
};

enum TLumCooperativeLevel : std::uint8_t { clExclusive, clNormal, clPriority, clWritePrimary };
inline constexpr std::uint32_t LumCooperativeLevelValue[] = {3, 1, 2, 4};

enum TLumLockFlag : std::uint8_t { lfNone, lfFromWriteCursor, lfEntireBuffer, lfBoth };
inline constexpr std::uint32_t LumLockFlagValue[] = {0, 1, 2, 3};
inline constexpr std::uint32_t LockFromWriteCursor = 1;
inline constexpr std::uint32_t LockEntireBuffer = 2;

enum TLumSoundCap : std::uint8_t { scGlobalFocus, scFrequency, scPan, scVolume, sc3D };
inline constexpr std::uint32_t LumSoundCapFlag[] = {0x8000, 0x20, 0x40, 0x80, 0x10};
inline constexpr std::uint32_t BufferFlagStatic = 0x2;

// A set of capabilities, one bit per member.
struct TLumSoundCaps {
  std::uint8_t Bits = 0;
  constexpr TLumSoundCaps() = default;
  constexpr TLumSoundCaps(std::initializer_list<TLumSoundCap> caps) {
    for (TLumSoundCap c : caps) Bits |= static_cast<std::uint8_t>(1u << c);
  }
  constexpr bool Has(TLumSoundCap c) const { return (Bits >> c) & 1u; }
};

// Always PCM.
struct TLumSoundFormat {
  std::int32_t SamplesPerSec = 0;
  std::int32_t Channels = 0;
  std::int32_t BitsPerSample = 0;
  bool operator==(const TLumSoundFormat&) const = default;
};

// The buffer description a sample was created with.
struct TLumBufferDesc {
  std::uint32_t dwSize = 0;  // 20, as the classic record states it
  std::uint32_t dwFlags = 0;
  std::uint32_t dwBufferBytes = 0;
  std::uint32_t dwReserved = 0;
  const TWaveFormatEx* lpwfxFormat = nullptr;
};

class TLumSoundObject : public TLumObject {
public:
  const char* ClassName() const override { return "TLumSoundObject"; }
  // The PCM format record for Format; channels, bits and block align must
  // fit 16 bits and the rate must not be negative (ERangeError otherwise).
  static void MakeWaveFormat(const TLumSoundFormat& Format, TWaveFormatEx& Wave);
  static void FormatFromWave(const TWaveFormatEx& Wave, TLumSoundFormat& Format);

protected:
  // Raises ELumSoundError "<actual class>.<OpName>" unless Result is 0.
  void Check(const std::string& OpName, HRESULT Result) const;
};

class TLumSound : public TLumSoundObject {
public:
  // The default device for the all-zero GUID. When no device can be opened,
  // DirectSound stays empty and nothing is raised.
  explicit TLumSound(const TGUID& DeviceGUID);
  ~TLumSound() override = default;
  const char* ClassName() const override { return "TLumSound"; }
  // The window is not needed on this platform; the level is kept.
  void SetCooperativeLevel(const void* Form, TLumCooperativeLevel Level);

  std::shared_ptr<SoundDevice> DirectSound;
  TLumCooperativeLevel CooperativeLevel = clExclusive;
};

class TLumSoundBuffer : public TLumSoundObject {
public:
  // The class is abstract: this raises "A TLumSoundBuffer cannot be created".
  explicit TLumSoundBuffer(TLumSound* Sound);
  ~TLumSoundBuffer() override;
  const char* ClassName() const override { return "TLumSoundBuffer"; }

  // Locks Bytes bytes from Offset (wrapping round the end into a second
  // region), both checked against the buffer's size. Nothing without a buffer.
  void Lock(int Offset, int Bytes, TLumLockFlag Flag);
  // Hands the written bytes to the device; nothing unless locked.
  void Unlock();
  // Hundredths of a decibel, clamped to -10000..0.
  void SetVol(int Volume);
  // Clamped to -10000 (left) .. 10000 (right).
  void SetPan(int Pan);

  TLumSoundFormat Format;
  std::unique_ptr<SoundBuffer> Buffer;  // empty: no device, or a file that could not be read
  TLumBufferDesc BufferDesc;
  TLumSound* Sound = nullptr;  // not owned
  void* AudioPtr1 = nullptr;
  void* AudioPtr2 = nullptr;
  std::uint32_t AudioBytes1 = 0;
  std::uint32_t AudioBytes2 = 0;
  bool Locked = false;
  int Size = 0;

protected:
  struct Derived {};
  TLumSoundBuffer(TLumSound* Sound, Derived);
  TWaveFormatEx WaveFormat;  // what BufferDesc points to
};

class TLumSoundSample : public TLumSoundBuffer {
public:
  TLumSoundSample(TLumSound* Sound, bool Static, TLumSoundCaps Caps, int Size,
                  const TLumSoundFormat& Format);
  const char* ClassName() const override { return "TLumSoundSample"; }
  // Plays once, or looping; nothing without a buffer.
  void Play(bool Loop);

protected:
  explicit TLumSoundSample(TLumSound* Sound);  // no buffer yet
  void CreateBuffer(bool Static, TLumSoundCaps Caps, int Size, const TLumSoundFormat& Format);
};

class TLumSoundFileSample : public TLumSoundSample {
public:
  // Loads a PCM WAV file into a static sample. A file that cannot be read
  // as playable PCM leaves the sample without a buffer and says nothing.
  TLumSoundFileSample(TLumSound* Sound, const std::string& FileName, bool Unused,
                      TLumSoundCaps Caps);
  const char* ClassName() const override { return "TLumSoundFileSample"; }
};
