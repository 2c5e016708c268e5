/*
 * Composes eight pieces of music from notes and synthesised instruments and encodes them as MP3.
 * WriteMusic has Compose render each piece to a temporary WAV, then runs lame on all of them, with
 * MusicFile giving the target names. Pieces 1 to 6 follow a row of the style table, which sets
 * key, tempo, chords and instruments, while 7 and 8 are short fixed tunes. Chords and melody are
 * held as scale degrees and become MIDI notes in Degree, which keeps every part in the key.
 */
#include "music.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "noise.h"
#include "runner.h"

namespace gen {

namespace {

// Besides the melody's sound this steers the arpeggio, which changes to bells under a flute, and
// lifts a bell melody by an octave.
enum Lead { LeadPluck, LeadBell, LeadFlute, LeadSaw };

// Both chord lists must have at least one entry, since the bar number is taken modulo their
// length.
struct Style {
  const char* file;
  double bpm;
  int root;  // MIDI note of the key
  bool minor;
  std::vector<int> progression;  // scale degrees, one chord per bar
  std::vector<int> bridge;       // the chords of the middle part
  Lead lead;
  int drums;   // 0 none, 1 light, 2 full
  // Delay of the off-beat eighths as a share of a beat: 0.18 at 120 bpm is 0.09 s.
  double swing;
  std::uint32_t seed;
  int bars;
};

// The row order is the piece number minus one, for Compose and MusicFile alike.
const Style kStyles[] = {
    {"newcourse.mp3", 112, 62, false, {0, 4, 5, 3}, {3, 4, 2, 5}, LeadPluck, 1, 0.0, 11, 40},
    {"walburgisnight.mp3", 92, 57, true, {0, 5, 2, 6, 0, 3, 4, 0}, {3, 0, 5, 4}, LeadBell, 1, 0.0, 22, 40},
    {"spellonyou.mp3", 76, 65, false, {0, 5, 1, 4}, {3, 2, 1, 4}, LeadFlute, 0, 0.0, 33, 32},
    {"therace.mp3", 140, 52, true, {0, 6, 5, 6}, {5, 6, 0, 4}, LeadSaw, 2, 0.0, 44, 56},
    {"underthewood.mp3", 100, 55, false, {0, 3, 0, 4, 5, 3, 0, 4}, {5, 1, 3, 4}, LeadPluck, 1, 0.12, 55, 40},
    {"magician.mp3", 120, 50, true, {0, 3, 6, 2}, {5, 1, 4, 4}, LeadBell, 1, 0.18, 66, 48},
};

// Semitones above the key note for the seven scale degrees.
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Turns a scale degree, counted from 0, into a MIDI note. The octave is rounded down, so negative
// degrees work: -1 gives octave -1 and d = 6, in major 11 - 12 = one semitone below the root.
// Degree 9 gives octave 1 and d = 2.
int Degree(const Style& st, int deg) {
  const int oct = deg >= 0 ? deg / 7 : -((-deg + 6) / 7);
  const int d = deg - oct * 7;
  return st.root + (st.minor ? kMinor : kMajor)[d] + 12 * oct;
}

// Every voice gets some extra length, so a note sounds into the next one. Only the pluck uses the
// seed.
std::vector<float> LeadNote(const Style& st, double hz, double dur, std::uint32_t seed) {
  const int r = kMusicRate;
  switch (st.lead) {
    case LeadPluck: return synth::Pluck(r, hz, dur + 0.6, 0.6, seed);
    case LeadBell: return synth::Bell(r, hz, dur + 0.8, 1.6);
    case LeadFlute: return synth::Tone(r, hz, dur + 0.15, {1, 0.25, 0.08, 0.03}, 0.06, 2.5, 0.006);
    default: return synth::Tone(r, hz, dur + 0.05, {1, 0.5, 0.33, 0.25, 0.2, 0.16, 0.14, 0.12}, 0.01, 0.6, 0.003);
  }
}

// One bar's melody as (beat offset, length in beats, scale step above the
// chord root); a motif is reused over the chords so that the tune hangs
// together.
struct Note {
  double beat, len;
  // Counted in scale steps, not semitones.
  int step;
};

// Walks at random from step 0, 2 or 4, held between -2 and 7, and rounds the last step toward zero
// to an even one, 5 to 4. Each rhythm must add up to 4 beats to fill exactly one bar.
std::vector<Note> Motif(Lcg& rng, bool busy) {
  static const std::vector<std::vector<double>> rhythms = {
      {1, 1, 1, 1}, {1.5, 0.5, 1, 1}, {0.5, 0.5, 1, 2}, {2, 1, 1}, {1, 0.5, 0.5, 2}, {0.5, 0.5, 0.5, 0.5, 2}};
  // Calm pieces draw from the first four rhythms only, so the order of the rows matters.
  const auto& rh = rhythms[rng.Next() % (busy ? rhythms.size() : 4)];
  std::vector<Note> m;
  double beat = 0;
  int step = int(rng.Next() % 3) * 2;  // start on a chord tone
  for (std::size_t i = 0; i < rh.size(); ++i) {
    m.push_back({beat, rh[i], step});
    beat += rh[i];
    const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3};
    step = std::clamp(step + moves[rng.Next() % 8], -2, 7);
  }
  // Land on a chord tone.
  m.back().step = (m.back().step / 2) * 2;
  return m;
}

}  // namespace

std::string MusicFile(int piece) {
  if (piece >= 1 && piece <= 6) return kStyles[piece - 1].file;
  return piece == 7 ? "won.mp3" : "lost.mp3";
}

// The piece must be 1 to 8, as it indexes the style table directly.
Track Compose(int piece) {
  const int r = kMusicRate;
  Track t(r);
  if (piece == 7 || piece == 8) {
    // Short tunes: a rising major fanfare, or a falling minor sigh.
    const bool won = piece == 7;
    const int root = won ? 67 : 62;
    const std::vector<int> notes = won ? std::vector<int>{0, 4, 7, 12, 16} : std::vector<int>{7, 3, 2, -1, 0};
    for (std::size_t i = 0; i < notes.size(); ++i) {
      // Notes start 0.16 s apart and the last one is held.
      const double at = i * 0.16, dur = i + 1 == notes.size() ? 1.6 : 0.3;
      t.Add(synth::Bell(r, MidiHz(root + notes[i]), dur + 0.6, won ? 1.4 : 0.8), at, 0.28, -0.3 + 0.15 * i);
      t.Add(synth::Pluck(r, MidiHz(root + notes[i] - 12), dur + 0.3, 0.7, 9 + i), at, 0.3, 0.2);
    }
    const std::vector<int> chord = won ? std::vector<int>{0, 4, 7} : std::vector<int>{0, 3, 7};
    // The chord enters together with the last note, at 0.64 s for five notes.
    for (int c : chord)
      t.Add(synth::Tone(r, MidiHz(root - 12 + c), 2.2, {1, 0.4, 0.2, 0.1}, 0.08, 1.4), notes.size() * 0.16 - 0.16, 0.16);
    synth::Reverb(t, 0.3, 0.8);
    t.Master(0.14);
    return t;
  }
  const Style& st = kStyles[piece - 1];
  Lcg rng(st.seed);
  const double beat = 60.0 / st.bpm, bar = 4 * beat;
  const int bars = st.bars;
  const int intro = 4, outro = 4;
  // Two motifs: A for the first and last part, B for the middle.
  std::vector<std::vector<Note>> motifs;
  // Motifs 0 and 1 form part A, 2 and 3 part B. These are the only draws from the generator, so
  // another draw before them would change the tunes.
  for (int k = 0; k < 4; ++k) motifs.push_back(Motif(rng, st.bpm > 100));
  auto swing = [&](double b) { return (std::fmod(b, 1.0) >= 0.5 ? st.swing * beat : 0.0); };

  // The middle third takes the bridge chords, and the bar before the last
  // part drops the drums.
  const int bridgeFrom = intro + (bars - intro - outro) / 3 / 4 * 4 + 4;
  const int bridgeTo = bridgeFrom + 8;
  for (int b = 0; b < bars; ++b) {
    const bool inBridge = b >= bridgeFrom && b < bridgeTo;
    // The progression is indexed by the absolute bar, so after the bridge it goes on where it
    // would have been without it.
    const int deg = inBridge ? st.bridge[std::size_t(b - bridgeFrom) % st.bridge.size()]
                             : st.progression[std::size_t(b) % st.progression.size()];
    const double t0 = b * bar;
    const bool intoOutro = b >= bars - outro;
    // The last four bars play at 1, 0.75, 0.5 and 0.25 of the level.
    const double fade = intoOutro ? double(bars - b) / outro : 1.0;
    // Pad: the triad, held over the bar.
    for (int k = 0; k < 3; ++k) {
      // Degrees 0, 2 and 4 above the chord's root make the triad. Third and fifth go down an
      // octave and the root does not, which leaves the root on top.
      const double hz = MidiHz(Degree(st, deg + 2 * k) - 12 + (k == 0 ? 12 : 0));
      auto pad = synth::Tone(r, hz, bar + 0.4, {1, 0.45, 0.25, 0.12, 0.06}, 0.35, 6.0, 0.002);
      synth::LowPass(pad, r, 1800);
      t.Add(pad, t0, 0.07 * fade, k == 1 ? -0.4 : (k == 2 ? 0.4 : 0));
    }
    // Bass: root on 1 and 3, the fifth before the next bar in busier tracks.
    const double bassHz = MidiHz(Degree(st, deg) - 24);
    for (int q = 0; q < 4; q += 2) {
      auto bass = synth::Tone(r, q == 2 && st.bpm > 110 ? MidiHz(Degree(st, deg + 4) - 24) : bassHz, beat * 1.8,
                              {1, 0.5, 0.25, 0.1}, 0.01, 0.9);
      t.Add(bass, t0 + q * beat, 0.17 * fade);
    }
    // Only the fastest style gets these extra bass notes between the beats.
    if (st.bpm >= 130)
      for (int e = 1; e < 8; e += 2)
        t.Add(synth::Tone(r, bassHz, beat * 0.4, {1, 0.6, 0.3}, 0.005, 0.2), t0 + e * beat / 2, 0.14 * fade);
    // Arpeggio of the chord in eighths (not in the intro of slow tracks).
    if (b >= 2 || st.bpm > 100)
      for (int e = 0; e < 8; ++e) {
        // Runs root, third, fifth, third, twice a bar.
        const int k = (e % 4 == 3) ? 1 : e % 4;
        const double hz = MidiHz(Degree(st, deg + 2 * k));
        const double at = t0 + e * beat / 2 + swing(e * 0.5);
        if (st.lead == LeadFlute)
          t.Add(synth::Bell(r, hz * 2, 1.2, 0.6), at, 0.05 * fade, e % 2 ? 0.5 : -0.5);
        else
          t.Add(synth::Pluck(r, hz, beat * 1.2, 0.4, std::uint32_t(b * 8 + e)), at, 0.09 * fade, e % 2 ? 0.45 : -0.45);
      }
    // Melody after the intro: A A B A over the track.
    if (b >= intro && b < bars - 1) {
      // Parts last eight bars, counted from the end of the intro; a fifth one starts over with A.
      const int part = ((b - intro) / 8) % 4;
      // Even and odd bars alternate between the two motifs of the part.
      const auto& motif = motifs[std::size_t(part == 2 ? 2 + (b % 2) : (b % 2))];
      for (const Note& n : motif) {
        const double hz = MidiHz(Degree(st, deg + n.step) + (st.lead == LeadBell ? 12 : 0));
        const double at = t0 + n.beat * beat + swing(n.beat);
        // Note starts in quarter beats stay below 31, so no two notes of a piece share a seed.
        t.Add(LeadNote(st, hz, n.len * beat * 0.9, std::uint32_t(b * 31 + int(n.beat * 4))), at, 0.22 * fade, 0.1);
      }
    }
    // Drums.
    if (st.drums > 0 && b >= (st.drums == 2 ? 0 : intro / 2) && b != bars - 1 && b != bridgeTo - 1) {
      // Full drums put the kick on beats 1 and 3 and the snare on 2 and 4; light ones have a kick
      // on 1 and a soft snare on 3.
      for (int q = 0; q < 4; ++q) {
        if (q == 0 || (q == 2 && st.drums == 2)) t.Add(synth::Kick(r), t0 + q * beat, 0.3 * fade);
        if (q % 2 == 1 && st.drums == 2) t.Add(synth::Snare(r, std::uint32_t(b * 4 + q)), t0 + q * beat, 0.2 * fade, 0.1);
        if (q == 2 && st.drums == 1) t.Add(synth::Snare(r, std::uint32_t(b * 4 + q)), t0 + q * beat, 0.09 * fade, 0.1);
      }
      // The hats take the same swing as arpeggio and melody, or they would drift apart.
      for (int e = 0; e < 8; ++e)
        t.Add(synth::Hat(r, 0.05, std::uint32_t(b * 8 + e)), t0 + e * beat / 2 + swing(e * 0.5),
              (e % 2 ? 0.035 : 0.055) * fade, -0.3);
    }
  }
  // The last chord rings out.
  const int last = st.progression[0];
  for (int k = 0; k < 3; ++k)
    t.Add(synth::Tone(r, MidiHz(Degree(st, last + 2 * k)), bar * 1.5, {1, 0.4, 0.2, 0.1}, 0.05, 1.5), bars * bar, 0.1);
  // Reverb follows once all layers are in, so they share one room, and Master works on the
  // finished mix.
  synth::Reverb(t, 0.28, 0.84);
  t.Master(0.14);
  return t;
}

void WriteMusic(const std::filesystem::path& outData) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time out of each other's folder.
  const fs::path tmp = fs::temp_directory_path() / ("skatgen-music-" + std::to_string(::getpid()));
  fs::remove_all(tmp);
  fs::create_directories(tmp);
  fs::create_directories(outData / "sound");
  // Sized beforehand so that each call fills its own slot and the vector never grows inside the
  // loop.
  std::vector<Command> cmds(8);
  ParallelFor(8, [&](int i) {
    const fs::path wav = tmp / (std::to_string(i + 1) + ".wav");
    WriteWav(wav, Compose(i + 1));
    // Constant 128 kbit/s in joint stereo.
    cmds[std::size_t(i)] = {"lame", "--quiet", "-b", "128", "-m", "j", wav.string(),
                            (outData / "sound" / MusicFile(i + 1)).string()};
  });
  RunAll(cmds);
  // The encoders read the WAVs from here, so the folder may go only after RunAll.
  fs::remove_all(tmp);
}

}  // namespace gen
