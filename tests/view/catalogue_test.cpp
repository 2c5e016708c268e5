// The catalogue's larger pages drawn over the table, saved under
// build/screenshots/ for looking at: the score sheet after a few games and
// the settings pages.
#include "engine/scoresheet.h"
#include "engine/unitgame.h"
#include "shell/dialogs.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "view/glunit.h"
#include "view_fixture.h"

namespace {

TEST_F(ViewGL, CataloguePagesOverTheTable) {
  const std::string savedDir = ProgramDir;
  ProgramDir = SKAT_GAME_DIR;
  DisplayOptions = DefaultDisplayOptions();
  GameOptions = DefaultGameOptions();
  TextureFolder = 2;
  CreateShellDialogs(*form, false, nullptr);
  LoadAllTextures();
  GameState = gsBidding;
  form->HideDialog(DlgMainMenu);

  // A short series with a Bock round queued and money on.
  GameOptions.GameCount = 18;
  GameOptions.BockRamsch = true;
  GameOptions.PlayForMoney = true;
  GameOptions.MoneyTariff = 2;
  ScoreList = TListe{};
  ScoreList.Rows.assign(1, TScoreRow{});
  const int values[] = {24, -48, 0, 36, -96, 120};
  const char* remarks[] = {"", "", "Eingepasst", "Bock", "Überreizt", "Bock"};
  for (int k = 0; k < 6; ++k) {
    TScoreRow r = ScoreList.Rows.back();
    r.GameValue = r.Value = values[k];
    r.Remark = remarks[k];
    r.Totals[k % 3 + 1] += values[k];
    ScoreList.Rows.push_back(r);
    ScoreList.RowCount += 1;
  }
  ScoreList.ResultText = "Spieler 3 gewinnt mit 75 Augen";
  ScoreList.ValueText = "Mit 2 - Spiel 3 - Hand 4 - mal Grand ergibt 96 - Bock 192";
  RoundQueue = "BBR";
  FillScoreSheet(*form, DlgScoreSheet);

  const std::pair<int*, const char*> pages[] = {
      {&DlgScoreSheet, "catalogue_score_sheet"}, {&DlgRules, "catalogue_rules"},
      {&DlgBockRamsch, "catalogue_bock_ramsch"}, {&DlgDisplay, "catalogue_display"},
      {&DlgGraphicsSound, "catalogue_graphics_sound"}, {&DlgPlayers, "catalogue_players"},
      {&DlgCredits, "catalogue_credits"}};
  for (auto [dlg, name] : pages) {
    form->ShowDialog(*dlg);
    RenderTableFrame();
    SaveScreenshot(name);
    form->HideDialog(*dlg);
  }
  GameState = gsReset;
  GameOptions = DefaultGameOptions();
  ScoreList = TListe{};
  RoundQueue.clear();
  ProgramDir = savedDir;
}

}  // namespace
