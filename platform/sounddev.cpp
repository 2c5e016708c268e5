/*
 * Plays PCM samples through one shared SDL_mixer output. A caller opens the device, creates a
 * buffer on it, writes the PCM bytes and starts it; the first Play converts them, and bytes
 * written later reach the mixer only through another Commit. Buffers share ownership of the
 * device, so the output closes after its last holder has gone. The channel number a buffer
 * remembers is merely a hint, because the mixer can give a finished channel to another sound.
 */
#include "platform/sounddev.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// --- volume and pan --------------------------------------------------------

namespace {

// Each 2000 hundredths of a decibel divide the gain by ten: 0 gives 1.0, -600 about 0.5, -2000
// gives 0.1. The minimum is cut to true zero, where the formula would still give 0.00001.
double AttenuationToGain(int hundredthsDb) {
  if (hundredthsDb <= SoundVolumeMin) return 0.0;
  return std::pow(10.0, hundredthsDb / 2000.0);
}

}  // namespace

// Volume -1000 with pan 1000 gives left -2000 (0.1) and right -1000 (about 0.316). The sum can
// fall below the minimum, which AttenuationToGain also turns into silence.
SoundGains VolumePanToGains(int volume, int pan) {
  volume = std::clamp(volume, SoundVolumeMin, SoundVolumeMax);
  pan = std::clamp(pan, SoundPanLeft, SoundPanRight);
  SoundGains g;
  g.Left = AttenuationToGain(volume - std::max(pan, 0));
  g.Right = AttenuationToGain(volume + std::min(pan, 0));
  return g;
}

// The louder side sets the volume. Gains 0.1 and 0.316 give 40.4, rounded up to 41; 41/128 is
// 0.3203, so left becomes 80 and right 252.
MixerLevels GainsToMixerLevels(const SoundGains& g) {
  MixerLevels m;
  const double left = std::clamp(g.Left, 0.0, 1.0);
  const double right = std::clamp(g.Right, 0.0, 1.0);
  const double top = std::max(left, right);
  // Round the volume up, so the panning (finer steps) only ever scales down.
  m.Volume = static_cast<int>(std::ceil(top * MIX_MAX_VOLUME - 1e-9));
  // Both sides are silent: returning here avoids dividing by zero below.
  if (m.Volume == 0) {
    m.Left = m.Right = 255;
    return m;
  }
  // The panning carries the finer part: what the coarse volume step misses.
  const double v = static_cast<double>(m.Volume) / MIX_MAX_VOLUME;
  m.Left = std::min(255, static_cast<int>(std::lround(left / v * 255)));
  m.Right = std::min(255, static_cast<int>(std::lround(right / v * 255)));
  return m;
}

// --- the device ------------------------------------------------------------

namespace {

// Weak, so this pointer does not itself keep the output open.
std::weak_ptr<SoundDevice> g_device;
constexpr int kFirstChannels = 16;

}  // namespace

std::shared_ptr<SoundDevice> SoundDevice::Open() {
  if (auto d = g_device.lock()) return d;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    // Undoes the init above, since no SoundDevice exists yet whose destructor would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::shared_ptr<SoundDevice> d(new SoundDevice);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The mixer may run with other values than those asked for, and Commit must convert to the real
  // ones.
  Mix_QuerySpec(&freq, &format, &channels);
  d->rate_ = freq;
  d->format_ = format;
  d->channels_ = channels;
  Mix_AllocateChannels(kFirstChannels);
  g_device = d;
  return d;
}

bool SoundDevice::IsOpen() { return !g_device.expired(); }

// Runs when the last holder lets go and undoes Open in reverse order.
SoundDevice::~SoundDevice() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- samples ---------------------------------------------------------------

bool PcmFormatPlayable(const PcmFormat& f) {
  return (f.Channels == 1 || f.Channels == 2) && (f.Bits == 8 || f.Bits == 16) &&
         f.Rate >= 1000 && f.Rate <= 384000;
}

std::unique_ptr<SoundBuffer> SoundBuffer::Create(std::shared_ptr<SoundDevice> device,
                                                 const PcmFormat& format, std::size_t bytes,
                                                 SoundResult* why) {
  SoundResult dummy;
  SoundResult& r = why ? *why : dummy;
  if (!device) {
    r = SoundResult::Failed;
    return nullptr;
  }
  if (!PcmFormatPlayable(format)) {
    r = SoundResult::BadFormat;
    return nullptr;
  }
  const std::size_t frame = static_cast<std::size_t>(format.Channels * format.Bits / 8);
  // A stereo 16-bit frame is 4 bytes, so 3 bytes are refused. The upper bound keeps the length
  // within the int that SDL's converter takes.
  if (bytes < frame || bytes > 0x7FFFFFFF) {
    r = SoundResult::InvalidParam;
    return nullptr;
  }
  std::unique_ptr<SoundBuffer> b(new SoundBuffer);
  try {
    // Silence of the format: 8-bit samples are unsigned around 128.
    b->pcm_.assign(bytes, format.Bits == 8 ? 0x80 : 0);
  } catch (const std::bad_alloc&) {
    r = SoundResult::OutOfMemory;
    return nullptr;
  }
  b->device_ = std::move(device);
  b->format_ = format;
  r = SoundResult::Ok;
  return b;
}

// The chunk must go in this body, while device_ still holds the mixer open; members are released
// only afterwards.
SoundBuffer::~SoundBuffer() {
  Stop();
  FreeChunk();
}

void SoundBuffer::FreeChunk() {
  if (chunk_) {
    // Halts every channel that still plays it, under the mixer's lock, so
    // the mixer holds no pointer into the memory freed below.
    Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
  }
  SDL_free(converted_);
  converted_ = nullptr;
  channel_ = -1;
}

// Builds the new chunk completely before touching the old one, so a failed conversion leaves the
// earlier sound in place and playing.
SoundResult SoundBuffer::Commit() {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format_.Bits == 8 ? AUDIO_U8 : AUDIO_S16LSB,
                        static_cast<Uint8>(format_.Channels), format_.Rate, device_->Format(),
                        static_cast<Uint8>(device_->Channels()), device_->Rate()) < 0)
    return SoundResult::Failed;
  // SDL converts in place and the data can grow on the way, so the buffer needs the source size
  // times len_mult.
  const std::size_t room = pcm_.size() * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
  if (room > 0x7FFFFFFF) return SoundResult::OutOfMemory;
  auto* out = static_cast<std::uint8_t*>(SDL_malloc(room));
  if (!out) return SoundResult::OutOfMemory;
  // Whole frames only: a stray byte at the end is no sound.
  const std::size_t srcFrame = static_cast<std::size_t>(format_.Channels * format_.Bits / 8);
  const std::size_t whole = pcm_.size() - pcm_.size() % srcFrame;
  std::memcpy(out, pcm_.data(), whole);
  cvt.buf = out;
  cvt.len = static_cast<int>(whole);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    SDL_free(out);
    return SoundResult::Failed;
  }
  int got = cvt.needed ? cvt.len_cvt : cvt.len;
  const int frame = (SDL_AUDIO_BITSIZE(device_->Format()) / 8) * device_->Channels();
  got -= got % frame;
  // The chunk points into out without copying it, so out must outlive the chunk; FreeChunk
  // releases them in that order.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(out, static_cast<Uint32>(got));
  if (!chunk) {
    SDL_free(out);
    return SoundResult::OutOfMemory;
  }
  // Asked before FreeChunk, which clears the chunk and channel that Playing looks at.
  const bool wasPlaying = Playing();
  if (wasPlaying) Mix_HaltChannel(channel_);
  FreeChunk();
  chunk_ = chunk;
  converted_ = out;
  // Cleared before Play, which would otherwise convert again.
  dirty_ = false;
  if (wasPlaying) return Play(looping_);
  return SoundResult::Ok;
}

// A finished channel may be playing another buffer's chunk by now, so the chunk must match as well
// as the channel.
bool SoundBuffer::Playing() const {
  return chunk_ && channel_ >= 0 && Mix_Playing(channel_) && Mix_GetChunk(channel_) == chunk_;
}

void SoundBuffer::ApplyLevels() {
  // To the mixer, channel -1 means all channels, so going on would change every sound.
  if (channel_ < 0) return;
  const MixerLevels m = GainsToMixerLevels(VolumePanToGains(volume_, pan_));
  Mix_Volume(channel_, m.Volume);
  // 255/255 removes the panning effect from the channel.
  Mix_SetPanning(channel_, static_cast<Uint8>(m.Left), static_cast<Uint8>(m.Right));
}

SoundResult SoundBuffer::Play(bool loop) {
  if (dirty_ || !chunk_) {
    const SoundResult r = Commit();
    if (r != SoundResult::Ok) return r;
  }
  if (Playing()) {
    if (loop == looping_) return SoundResult::Ok;
    Stop();  // the mixer cannot change the looping of a running sound
  }
  int ch = Mix_GroupAvailable(-1);
  if (ch < 0) {
    // The argument -1 only asks for the count. With all channels busy the pool doubles, at first
    // from 16 to 32.
    const int n = Mix_AllocateChannels(-1);
    Mix_AllocateChannels(n * 2);
    ch = Mix_GroupAvailable(-1);
    if (ch < 0) return SoundResult::Failed;
  }
  // Levels on the idle channel first, so the first mixed block has them,
  // and again after the start in case starting reset the channel's effects.
  channel_ = ch;
  ApplyLevels();
  if (Mix_PlayChannel(ch, chunk_, loop ? -1 : 0) < 0) {
    channel_ = -1;
    return SoundResult::Failed;
  }
  ApplyLevels();
  looping_ = loop;
  return SoundResult::Ok;
}

// Halts the channel only while it still plays this chunk, so another buffer's sound is not cut
// off.
void SoundBuffer::Stop() {
  if (Playing()) Mix_HaltChannel(channel_);
  channel_ = -1;
}

void SoundBuffer::SetVolumePan(int volume, int pan) {
  volume_ = std::clamp(volume, SoundVolumeMin, SoundVolumeMax);
  pan_ = std::clamp(pan, SoundPanLeft, SoundPanRight);
  // When idle the values are just kept, and the next Play applies them.
  if (Playing()) ApplyLevels();
}
