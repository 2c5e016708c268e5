// The media player behind the background music: one MP3 (or OGG, WAV) file
// at a time on the shared sound device, played once from the start. When a
// track ends by itself the mixer's thread only records it; the notice is
// handed to OnNotify on the main thread by the message pump
// (DeliverMediaNotices), never from the audio thread.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class SoundDevice;
struct _Mix_Music;  // the mixer's music object

// A file that cannot be opened or played, or no sound device.
class EMediaError : public std::runtime_error {
public:
  explicit EMediaError(const std::string& what) : std::runtime_error(what) {}
};

enum class TMPModes { mpNotReady, mpStopped, mpPlaying };

class TMediaPlayer {
public:
  TMediaPlayer() = default;
  ~TMediaPlayer();
  TMediaPlayer(const TMediaPlayer&) = delete;
  TMediaPlayer& operator=(const TMediaPlayer&) = delete;

  std::string FileName;
  // Set by the owner; the player only keeps it.
  bool Enabled = false;
  // A track played by Play has ended by itself.
  std::function<void()> OnNotify;

  // Opens FileName on the sound device (closing what was open). Raises
  // EMediaError when there is no device or the file cannot be decoded.
  void Open();
  // Plays the open file once from the start; EMediaError when not open.
  void Play();
  // Stops without a notice; the file stays open.
  void Stop();
  // Stops and releases the file; no notice.
  void Close();
  TMPModes Mode() const;
  bool IsOpen() const { return music_ != nullptr; }

private:
  friend void DeliverMediaNotices();
  std::shared_ptr<SoundDevice> device_;
  _Mix_Music* music_ = nullptr;
  unsigned long generation_ = 0;  // of the last Play; 0 none
};

// Called by the message pump on the main thread: hands a pending end of
// track to the player that played it.
void DeliverMediaNotices();
