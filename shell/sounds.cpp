/*
 * Reads the seats' remark tables, plays short effects and keeps the background music going. The
 * music runs in a circle around glApp->mp: SelectMusic picks the file, RestartMusic opens it and
 * sets Enabled, and mpNotify forces a new choice once playing has stopped. DisplayOptions.Music
 * steers this, and RestartMusic sets it to 8 on failure, which breaks the circle.
 */
#include "shell/sounds.h"

#include <fstream>
#include <iterator>

#include "engine/unitgame.h"
#include "platform/mediaplayer.h"
#include "shell/Unit1.h"
#include "shell/options.h"
#include "view/voice.h"

CheckedArray<CheckedArray<TPhraseList, 1, 20>, 1, 3> PhraseTable;
int LastTrack = 0;

// --- Phrase tables ------------------------------------------------------------

void LoadPhrases(const std::string& fileName, int seat) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EPhraseFileError("Datei nicht gefunden: " + fileName);
  std::istreambuf_iterator<char> it(in), end;
  // Filled into a copy, so that a broken file leaves the seat's table whole.
  CheckedArray<TPhraseList, 1, 20> table = PhraseTable[seat];
  int row = 1;
  char stop = 0;
  do {
    TPhraseList& list = table[row];
    int cell = 1;
    do {
      std::string text;
      for (;;) {
        if (it == end) throw EPhraseFileError("Unerwartetes Dateiende: " + fileName);
        const char c = *it++;
        if (c == ',' || c == '#' || c == '*') {
          stop = c;
          break;
        }
        // Line breaks are dropped, so a cell may span lines; blanks are kept.
        if (c != 10 && c != 11 && c != 13) text += c;
      }
      list.Phrases[cell] = text;
      if (stop == ',') ++cell;
    } while (stop == ',');
    // A row has at least one cell: "a,b#" counts 2, a bare "#" counts 1 with an empty text.
    list.Count = cell;
    if (stop != '*') ++row;
  } while (stop != '*');
  PhraseTable[seat] = table;
}

// --- Interface sounds -----------------------------------------------------------

void PlayUiSound(const std::string& name, int dialogId, int elementId) {
  // Passing 0 for both ids skips the visibility check.
  if (dialogId + elementId != 0) {
    // An element that does not exist is as good as hidden.
    if (!glApp || dialogId < 1 || dialogId > glApp->diags.Count || elementId < 1 ||
        elementId > glApp->Dialog(dialogId).ElementCount ||
        !glApp->Element(dialogId, elementId).Visible)
      return;
  }
  if (DisplayOptions.SoundLevel > 1)
    PlayVoice(ProgramDir + "/data/sound/" + name + ".wav", "", 99, true);
}

// --- Music ----------------------------------------------------------------------

namespace {
std::string SoundFolder() { return ProgramDir + "/data/sound/"; }
}  // namespace

int ChooseRandomTrack(int last) {
  int t = 0;
  do {
    // The sum runs from 0.501 to just under 6.401, so rounding gives 1 to 6.
    t = static_cast<int>(Round(Random() * 5.9 + 0.501));
  } while (t == last);
  return t;
}

bool MusicPlaying() { return glApp && glApp->mp.Mode() == TMPModes::mpPlaying; }

void SelectMusic(bool force, int kind) {
  if (!glApp) return;
  TMediaPlayer& mp = glApp->mp;
  if (GameState == gsQuitRequested || GameState == gsLoopEnd) {
    mp.Close();
    return;
  }
  const int music = DisplayOptions.Music;
  if (music == 1) {
    Randomize();
    LastTrack = ChooseRandomTrack(LastTrack);
    mp.FileName = SoundFolder() + MusicTracks[LastTrack - 1];
  }
  if (music >= 8) {
    mp.Close();
    mp.Enabled = false;
    return;
  }
  // Settings 2 to 7 name a fixed track: 2 is MusicTracks[0], 7 is MusicTracks[5].
  if (music >= 2 && music <= 7) mp.FileName = SoundFolder() + MusicTracks[music - 2];
  // Replaces the file chosen above, so the tune has to come after it.
  if (kind == 1) mp.FileName = SoundFolder() + "won.mp3";
  if (kind == 2) mp.FileName = SoundFolder() + "lost.mp3";
  // The running music goes on unless a change is forced.
  if (mp.Enabled && !force) return;
  mp.Close();
  RestartMusic();
}

void RestartMusic() {
  if (!glApp) return;
  TMediaPlayer& mp = glApp->mp;
  try {
    mp.Open();
    mp.Play();
    mp.Enabled = true;
  } catch (const std::exception&) {
    mp.Close();
    DisplayOptions.Music = 8;
  }
}

void TglApp::mpNotify() {
  // Kind 0 brings the normal music back after a won or lost tune.
  if (DisplayOptions.Music != 8 && mp.Mode() != TMPModes::mpPlaying) SelectMusic(true, 0);
}
