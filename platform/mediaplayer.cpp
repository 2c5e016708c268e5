#include "platform/mediaplayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>

#include "platform/sounddev.h"

namespace {

// The mixer has one music stream, so one player holds it at a time.
TMediaPlayer* g_owner = nullptr;
unsigned long g_nextGeneration = 0;
// The generation now playing, and the one that ended by itself. The mixer
// calls the hook on its own thread at a natural end, and synchronously
// inside Mix_HaltMusic; the playing generation is cleared before every
// halt, so a halt never leaves a notice.
std::atomic<unsigned long> g_playing{0};
std::atomic<unsigned long> g_finished{0};

void MusicFinishedHook() { g_finished.store(g_playing.load()); }

void Halt() {
  g_playing.store(0);
  Mix_HaltMusic();
}

}  // namespace

TMediaPlayer::~TMediaPlayer() { Close(); }

void TMediaPlayer::Open() {
  Close();
  device_ = SoundDevice::Open();
  if (!device_) throw EMediaError("Kein Audiogerät für die Musik");
  if (g_owner && g_owner != this) g_owner->Close();
  music_ = Mix_LoadMUS(FileName.c_str());
  if (!music_) {
    const std::string why = Mix_GetError();
    device_.reset();
    throw EMediaError("Musik kann nicht geöffnet werden: " + FileName + " (" + why + ")");
  }
  g_owner = this;
  Mix_HookMusicFinished(MusicFinishedHook);
}

void TMediaPlayer::Play() {
  if (!music_) throw EMediaError("Keine Musik geöffnet");
  Halt();
  generation_ = ++g_nextGeneration;
  if (generation_ == 0) generation_ = ++g_nextGeneration;
  g_playing.store(generation_);
  if (Mix_PlayMusic(music_, 0) != 0) {
    g_playing.store(0);
    generation_ = 0;
    throw EMediaError(std::string("Musik kann nicht gespielt werden (") + Mix_GetError() + ")");
  }
}

void TMediaPlayer::Stop() {
  if (g_owner == this) Halt();
  generation_ = 0;
}

void TMediaPlayer::Close() {
  if (music_) {
    if (g_owner == this) Halt();
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  if (g_owner == this) g_owner = nullptr;
  generation_ = 0;
  device_.reset();
}

TMPModes TMediaPlayer::Mode() const {
  if (!music_) return TMPModes::mpNotReady;
  if (g_owner == this && generation_ != 0 && g_playing.load() == generation_ &&
      g_finished.load() != generation_ && Mix_PlayingMusic() && !Mix_PausedMusic())
    return TMPModes::mpPlaying;
  return TMPModes::mpStopped;
}

void DeliverMediaNotices() {
  const unsigned long ended = g_finished.exchange(0);
  if (ended == 0 || !g_owner || g_owner->generation_ != ended) return;
  g_owner->generation_ = 0;
  if (g_owner->OnNotify) g_owner->OnNotify();
}
