// The voice-sample player: each utterance and each interface sound is a
// static sample loaded from its WAV file into the next slot of a small ring
// and played once with the volume of the "Sound" setting and the seat's
// stereo position.
#pragma once

#include <memory>
#include <string>

#include "lum/LumSound.h"

// The game's one sound device; empty until the display settings first need
// it (and when sound is off). The variable hides the platform's class of
// the same name in files that include this header: write `class
// SoundDevice` where the class is meant.
extern TLumSound* SoundDevice;
void FreeSoundDevice();

// The samples played last; slots 1..9 are used in turn (slot 10 never).
inline constexpr int VoiceRingSize = 10;
extern std::unique_ptr<TLumSoundFileSample> VoiceRing[VoiceRingSize + 1];
extern int VoiceRingIndex;
void ClearVoiceRing();

// Volume in hundredths of a decibel for a "Sound" level: 1 and 2 full, 3
// 80 %, 4 60 %, 5 30 %; 6 ("Aus") silent.
int VoiceVolume(int soundLevel);
// Stereo position of a seat: the left opponent (1) left, the right one (2)
// right, everything else centred.
int VoicePan(int seat);

// Plays a sample file for a seat (1..3) or, as seat 99, an interface sound.
// Nothing when the file does not exist, a stop is pending, sound is off or
// there is no device.
void PlayVoice(const std::string& fileName, const std::string& text, int seat, bool noWait);
