/*
 * Plays each utterance or interface sound once as a sample from its own file, held in a small ring
 * so that several can overlap. PlayVoice sets volume and stereo position, starts the sound and
 * then passes the sample's size on so the speaking head can move.
 */
#include "view/voice.h"

#include "engine/unitgame.h"
#include "platform/rtl.h"
#include "shell/options.h"
#include "view/speech.h"

TLumSound* SoundDevice = nullptr;
std::unique_ptr<TLumSoundFileSample> VoiceRing[VoiceRingSize + 1];
int VoiceRingIndex = 0;

void ClearVoiceRing() {
  for (auto& s : VoiceRing) s.reset();
  VoiceRingIndex = 0;
}

void FreeSoundDevice() {
  // The samples go before the device they play on.
  ClearVoiceRing();
  delete SoundDevice;
  SoundDevice = nullptr;
}

int VoiceVolume(int soundLevel) {
  switch (soundLevel) {
    case 3: return -1000;
    case 4: return -2000;
    case 5: return -4000;
    case 6: return SoundVolumeMin;
    default: return 0;
  }
}

int VoicePan(int seat) {
  if (seat == 1) return -1200;
  if (seat == 2) return 1200;
  return 0;
}

void PlayVoice(const std::string& fileName, const std::string& text, int seat, bool noWait) {
  if (!FileExists(fileName) || StopRequested() || !DisplayOptions.SoundOn || !SoundDevice)
    return;
  ++VoiceRingIndex;
  // The index goes from 9 to 10 and at once back to 1, so a sample is cut off at the earliest by
  // the ninth one after it.
  if (VoiceRingIndex >= VoiceRingSize) VoiceRingIndex = 1;
  auto& slot = VoiceRing[VoiceRingIndex];
  slot.reset();  // ends the old sample's sound if it still plays
  slot = std::make_unique<TLumSoundFileSample>(SoundDevice, fileName, false,
                                               TLumSoundCaps{scPan, scVolume});
  slot->SetVol(VoiceVolume(DisplayOptions.SoundLevel));
  slot->SetPan(VoicePan(seat));
  slot->Play(false);
  // Interface sounds (seat 99) move no mouth and never wait.
  if (seat < 10) StartTalking(seat, slot->Size, text, noWait);
}
