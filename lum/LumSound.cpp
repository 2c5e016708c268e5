/*
 * Loads wave data into sample buffers, plays them on a sound device and raises failures as
 * ELumSoundError. A sample first records its size, format and wanted controls, and gets a Buffer
 * only when a device is open. Without a Buffer, locking, volume, pan and Play return at once, so a
 * game without sound runs on silently. A file sample is filled between Lock, which exposes the
 * memory, and Unlock, which commits it.
 */
#include "lum/LumSound.h"

#include <algorithm>

#include "platform/msgbox.h"

// --- errors ----------------------------------------------------------------

std::string SoundErrorText(HRESULT Code) {
  struct Entry { HRESULT code; const char* text; };
  static const Entry texts[] = {
      {DSERR_NODRIVER, "No sound driver is available for use."},
      {DSERR_ALLOCATED, "The sound device is already in use by another caller."},
      {DSERR_CONTROLUNAVAIL, "The buffer was not created with the control that was asked for."},
      {DSERR_INVALIDCALL, "The call is not valid in the current state of the object."},
      {DSERR_PRIOLEVELNEEDED, "The caller does not have the priority level the call needs."},
      {DSERR_BADFORMAT, "The wave format is not supported."},
      {DSERR_ALREADYINITIALIZED, "The object has been initialized already."},
      {DSERR_BUFFERLOST, "The buffer memory has been lost and must be restored."},
      {DSERR_OTHERAPPHASPRIO, "Another application has a higher priority level."},
      {DSERR_UNINITIALIZED, "The object has not been initialized."},
      {DSERR_GENERIC, "An undetermined error occurred in the sound system."},
      {DSERR_UNSUPPORTED, "The function called is not supported."},
      {DSERR_NOINTERFACE, "The requested interface is not available."},
      {DSERR_OUTOFMEMORY, "There is not enough memory for the sound."},
      {DSERR_INVALIDPARAM, "An invalid parameter was passed to the function."},
      {DSERR_NOAGGREGATION, "The object does not support aggregation."},
  };
  // A linear search is enough for this short table. A code without an entry, DS_OK included, gets
  // the fallback text, so the result is never empty.
  for (const Entry& e : texts)
    if (e.code == Code) return e.text;
  return "Unrecognized Error";
}

ELumSoundError::ELumSoundError(const std::string& Name, HRESULT Code)
    : ELumError(Name, SoundErrorText(Code), static_cast<std::uint32_t>(Code)) {}

ELumSoundError::ELumSoundError(const std::string& Message) : ELumError(Message) {}

// --- common ----------------------------------------------------------------

void TLumSoundObject::Check(const std::string& OpName, HRESULT Result) const {
  if (Result == DS_OK) return;
  throw ELumSoundError(std::string(ClassName()) + "." + OpName, Result);
}

void TLumSoundObject::MakeWaveFormat(const TLumSoundFormat& Format, TWaveFormatEx& Wave) {
  Wave = TWaveFormatEx{};
  // The checks work on long long values, before anything is narrowed to the 16-bit and 32-bit
  // fields, so a value too large is not silently cut off.
  const long long channels = CheckRange(Format.Channels, 0, 0xFFFF);
  const long long bits = CheckRange(Format.BitsPerSample, 0, 0xFFFF);
  const long long rate = CheckRange(Format.SamplesPerSec, 0, 0x7FFFFFFF);
  // Bytes per frame: 16 bits and 2 channels give 16 / 8 * 2 = 4. The division comes first, so a
  // bit depth that is not a multiple of 8 is rounded down to whole bytes.
  const long long align = CheckRange(bits / 8 * channels, 0, 0xFFFF);
  Wave.wFormatTag = WaveFormatPcm;
  Wave.nChannels = static_cast<std::uint16_t>(channels);
  Wave.nSamplesPerSec = static_cast<std::uint32_t>(rate);
  Wave.wBitsPerSample = static_cast<std::uint16_t>(bits);
  Wave.nBlockAlign = static_cast<std::uint16_t>(align);
  // Frame size times rate, for example 44100 * 4 = 176400. The product can exceed 32 bits even
  // when both factors passed their checks, so it is checked again.
  Wave.nAvgBytesPerSec = static_cast<std::uint32_t>(CheckRange(rate * align, 0, 0xFFFFFFFFLL));
  Wave.cbSize = 0;
}

void TLumSoundObject::FormatFromWave(const TWaveFormatEx& Wave, TLumSoundFormat& Format) {
  Format.SamplesPerSec = static_cast<std::int32_t>(Wave.nSamplesPerSec);
  Format.Channels = Wave.nChannels;
  Format.BitsPerSample = Wave.wBitsPerSample;
}

namespace {

HRESULT ResultCode(SoundResult r) {
  switch (r) {
    case SoundResult::Ok: return DS_OK;
    case SoundResult::BadFormat: return DSERR_BADFORMAT;
    case SoundResult::InvalidParam: return DSERR_INVALIDPARAM;
    case SoundResult::OutOfMemory: return DSERR_OUTOFMEMORY;
    // Shares the generic code below with any value outside the enumeration.
    case SoundResult::Failed: break;
  }
  return DSERR_GENERIC;
}

bool IsZeroGuid(const TGUID& g) {
  const TGUID zero;
  return g.D1 == zero.D1 && g.D2 == zero.D2 && g.D3 == zero.D3 &&
         std::equal(std::begin(g.D4), std::end(g.D4), std::begin(zero.D4));
}

}  // namespace

// --- device ----------------------------------------------------------------

TLumSound::TLumSound(const TGUID& DeviceGUID) {
  // Devices are not named by GUID here: only the default one exists.
  if (IsZeroGuid(DeviceGUID)) DirectSound = SoundDevice::Open();
}

void TLumSound::SetCooperativeLevel(const void* /*Form*/, TLumCooperativeLevel Level) {
  // Stored before the device test, so the level is remembered even when no device is open.
  CooperativeLevel = Level;
  if (!DirectSound) return;
  // The mixer shares the output with everyone; any level is granted.
  Check("SetCooperativeLevel", Level <= clWritePrimary ? DS_OK : DSERR_INVALIDPARAM);
}

// --- buffers ---------------------------------------------------------------

TLumSoundBuffer::TLumSoundBuffer(TLumSound* /*Sound*/) {
  // The plain constructor always throws. Samples come into being through the overload with the
  // Derived tag, which only stores the sound object.
  throw ELumSoundError("A TLumSoundBuffer cannot be created");
}

TLumSoundBuffer::TLumSoundBuffer(TLumSound* Sound, Derived) : Sound(Sound) {}

TLumSoundBuffer::~TLumSoundBuffer() {
  // Stops and detaches the sample before its memory goes.
  Buffer.reset();
}

void TLumSoundBuffer::Lock(int Offset, int Bytes, TLumLockFlag Flag) {
  if (!Buffer) return;
  // The cap keeps a Flag above lfBoth from reading beyond that entry of the table.
  const std::uint32_t flags = LumLockFlagValue[std::min<int>(Flag, lfBoth)];
  // A static buffer is written before it plays; its write cursor is the start.
  if (flags & LockFromWriteCursor) Offset = 0;
  if (flags & LockEntireBuffer) Bytes = Size;
  // Check throws, so the code below can rely on an offset inside the buffer and on at most Size
  // bytes, which keeps the two parts from overlapping.
  if (Offset < 0 || Offset >= Size || Bytes <= 0 || Bytes > Size)
    Check("Lock", DSERR_INVALIDPARAM);
  std::uint8_t* data = Buffer->Data();
  // The buffer is treated as a ring. With Size 1000, Offset 800 and Bytes 500, the first part is
  // the 200 bytes from 800 on and the second the 300 bytes from the start. A range that fits
  // before the end leaves AudioPtr2 null and AudioBytes2 zero.
  const int first = std::min(Bytes, Size - Offset);
  AudioPtr1 = data + Offset;
  AudioBytes1 = static_cast<std::uint32_t>(first);
  AudioPtr2 = Bytes > first ? data : nullptr;
  AudioBytes2 = static_cast<std::uint32_t>(Bytes - first);
  Check("Lock", DS_OK);
  Locked = true;
}

void TLumSoundBuffer::Unlock() {
  if (!Locked) return;
  // A failed commit throws before Locked is cleared, so the buffer still counts as locked. Calling
  // Unlock without a lock does nothing.
  Check("Unlock", Buffer ? ResultCode(Buffer->Commit()) : DS_OK);
  Locked = false;
}

void TLumSoundBuffer::SetVol(int Volume) {
  if (!Buffer) return;
  Volume = std::clamp(Volume, SoundVolumeMin, SoundVolumeMax);
  // The volume can be changed only if scVolume was among the caps at creation. An out-of-range
  // value, by contrast, is clamped without an error.
  if (!(BufferDesc.dwFlags & LumSoundCapFlag[scVolume])) Check("SetVol", DSERR_CONTROLUNAVAIL);
  // Volume and pan are set in one call, so the current pan is passed along to keep it; SetPan does
  // the same with the volume.
  Buffer->SetVolumePan(Volume, Buffer->Pan());
  Check("SetVol", DS_OK);
}

void TLumSoundBuffer::SetPan(int Pan) {
  if (!Buffer) return;
  Pan = std::clamp(Pan, SoundPanLeft, SoundPanRight);
  if (!(BufferDesc.dwFlags & LumSoundCapFlag[scPan])) Check("SetPan", DSERR_CONTROLUNAVAIL);
  Buffer->SetVolumePan(Buffer->Volume(), Pan);
  Check("SetPan", DS_OK);
}

// --- samples ---------------------------------------------------------------

TLumSoundSample::TLumSoundSample(TLumSound* Sound) : TLumSoundBuffer(Sound, Derived{}) {}

// Delegates first, so the object counts as constructed before CreateBuffer runs. If that throws,
// the destructor still runs and releases the buffer.
TLumSoundSample::TLumSoundSample(TLumSound* Sound, bool Static, TLumSoundCaps Caps, int Size,
                                 const TLumSoundFormat& Format)
    : TLumSoundSample(Sound) {
  CreateBuffer(Static, Caps, Size, Format);
}

void TLumSoundSample::CreateBuffer(bool Static, TLumSoundCaps Caps, int Size,
                                   const TLumSoundFormat& Format) {
  // The description is filled in before the device is looked at, so Size, Format and BufferDesc
  // are set for a silent sample too.
  this->Size = Size;
  MakeWaveFormat(Format, WaveFormat);
  TLumBufferDesc desc;
  desc.dwSize = 20;
  desc.dwFlags = Static ? BufferFlagStatic : 0;
  for (int c = scGlobalFocus; c <= sc3D; ++c)
    if (Caps.Has(static_cast<TLumSoundCap>(c))) desc.dwFlags |= LumSoundCapFlag[c];
  desc.dwBufferBytes = static_cast<std::uint32_t>(Size);
  desc.dwReserved = 0;
  // Points at the member, not at the parameter, so the copy kept in BufferDesc stays valid after
  // this call for as long as the sample lives.
  desc.lpwfxFormat = &WaveFormat;
  BufferDesc = desc;
  this->Format = Format;
  // Without a device the sample stays silent rather than failing the game.
  if (!Sound || !Sound->DirectSound) return;
  // Tested only once a device is there; a silent sample accepts any size.
  if (Size <= 0) Check("Create", DSERR_INVALIDPARAM);
  SoundResult why = SoundResult::Ok;
  Buffer = SoundBuffer::Create(
      Sound->DirectSound, {Format.SamplesPerSec, Format.Channels, Format.BitsPerSample},
      static_cast<std::size_t>(Size), &why);
  Check("Create", ResultCode(why));
}

void TLumSoundSample::Play(bool Loop) {
  if (!Buffer) return;
  Check("Play", ResultCode(Buffer->Play(Loop)));
}

TLumSoundFileSample::TLumSoundFileSample(TLumSound* Sound, const std::string& FileName,
                                         bool /*Unused*/, TLumSoundCaps Caps)
    : TLumSoundSample(Sound) {
  TWaveInfo info;
  // Closes the file on every way out, early returns and exceptions included. It also runs when the
  // open below fails, so WaveClose gets an info that was never opened.
  struct Closer {
    TWaveInfo& info;
    ~Closer() { WaveClose(info); }
  } closer{info};
  // A file that cannot be opened raises nothing; the sample just stays without a Buffer and is
  // silent.
  if (!WaveOpenFile(FileName, info)) return;
  // A data chunk without one whole frame, or too big to hold, is no sample.
  if (info.DataSize < info.Format.nBlockAlign || info.DataSize > 0x7FFFFFFF) return;
  TLumSoundFormat format;
  FormatFromWave(info.Format, format);
  CreateBuffer(true, Caps, static_cast<int>(info.DataSize), format);
  if (!Buffer) return;

  // Offset 0 with the full Size gives a single part, so AudioBytes1 equals Size and one read fills
  // the whole buffer.
  Lock(0, Size, lfNone);
  const int got = WaveRead(info, static_cast<int>(AudioBytes1), AudioPtr1);
  // The sign is tested before the cast, because -1 as an unsigned number would be 4294967295 and
  // pass for a complete read.
  if (got >= 0 && static_cast<std::uint32_t>(got) >= AudioBytes1) {
    Unlock();
    return;
  }
  // A short read is reported but not raised. Unlock ends the lock while the memory still exists;
  // then the Buffer is dropped, so the incomplete sample stays silent instead of playing a partly
  // filled buffer.
  ShowNativeMessage("Skat", "EOF in file: " + FileName);
  Unlock();
  Buffer.reset();
}
