// The sound device: one SDL2_mixer output shared by the sound samples and
// the music. Samples are static PCM buffers in their own format, converted
// to the device's format when their data is complete. Volume and pan follow
// the classic secondary-buffer model: volume as attenuation in hundredths of
// a decibel (0 full, -10000 silent), pan as attenuation of the opposite
// channel (-10000 right silent, 0 centre, +10000 left silent).
//
// Everything here runs on the main thread; the mixer's own thread only mixes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;

inline constexpr int SoundVolumeMin = -10000;
inline constexpr int SoundVolumeMax = 0;
inline constexpr int SoundPanLeft = -10000;
inline constexpr int SoundPanRight = 10000;

// Linear gains of the two output channels, 0..1.
struct SoundGains {
  double Left = 1;
  double Right = 1;
};
// Volume and pan (clamped to their ranges) as channel gains. The two
// attenuations add up in decibels; -10000 or less is silence.
SoundGains VolumePanToGains(int volume, int pan);

// The gains in the mixer's integer steps: a channel volume 0..128 and a
// panning pair 0..255 that together come closest to the gains.
struct MixerLevels {
  int Volume = 128;
  int Left = 255;
  int Right = 255;
};
MixerLevels GainsToMixerLevels(const SoundGains& g);

// The open output device. Open() gives the one device, opening it on first
// use; it stays open while anyone holds it. nullptr when no output can be
// opened (no driver, no hardware): the caller runs silent.
class SoundDevice {
public:
  static std::shared_ptr<SoundDevice> Open();
  // Whether a device is open at the moment (held by anyone).
  static bool IsOpen();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  int Rate() const { return rate_; }
  int Channels() const { return channels_; }
  std::uint16_t Format() const { return format_; }  // an SDL audio format

private:
  SoundDevice() = default;
  int rate_ = 0;
  int channels_ = 0;
  std::uint16_t format_ = 0;
};

// PCM layout of a sample: 8-bit unsigned or 16-bit signed little-endian.
struct PcmFormat {
  int Rate = 0;
  int Channels = 0;
  int Bits = 0;
};
bool PcmFormatPlayable(const PcmFormat& f);

enum class SoundResult { Ok, BadFormat, InvalidParam, OutOfMemory, Failed };

// One static sample. Its memory holds the PCM bytes in the sample's own
// format; Commit converts them for the device.
class SoundBuffer {
public:
  // A silent buffer of `bytes` bytes (at least one frame; a partial frame at
  // the end is never played), or nullptr with the reason in *why.
  static std::unique_ptr<SoundBuffer> Create(std::shared_ptr<SoundDevice> device,
                                             const PcmFormat& format, std::size_t bytes,
                                             SoundResult* why = nullptr);
  // Stops the sample and detaches it from the mixer before its memory goes.
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  std::uint8_t* Data() { return pcm_.data(); }
  std::size_t Size() const { return pcm_.size(); }
  const PcmFormat& Format() const { return format_; }

  // The PCM bytes have been written: convert them for the device. A sample
  // that is playing starts again with the new sound.
  SoundResult Commit();
  // Starts playing from the beginning (converting first when needed). While
  // it plays, the same call does nothing, and a change of looping starts
  // it again.
  SoundResult Play(bool loop);
  void Stop();
  bool Playing() const;
  // Takes effect at once, also while playing.
  void SetVolumePan(int volume, int pan);
  int Volume() const { return volume_; }
  int Pan() const { return pan_; }

private:
  SoundBuffer() = default;
  void ApplyLevels();
  void FreeChunk();

  std::shared_ptr<SoundDevice> device_;
  PcmFormat format_;
  std::vector<std::uint8_t> pcm_;
  std::uint8_t* converted_ = nullptr;  // SDL-allocated device-format copy
  Mix_Chunk* chunk_ = nullptr;
  bool dirty_ = true;
  bool looping_ = false;
  int channel_ = -1;
  int volume_ = 0;
  int pan_ = 0;
};
