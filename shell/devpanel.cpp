/*
 * Holds the developer panel's state object and carries out its actions without touching a widget.
 * Changes reach a window through callbacks in DevPanel: SetVisible reports a new visibility,
 * TextsChanged new label texts. The step and info actions work on the game's global state, while
 * the lighting test turns track bar positions into OpenGL light values. The statistics part clears
 * PlayerStats for a self-play run and formats those records into a report file and a short
 * summary.
 */
#include "shell/devpanel.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <locale>

#include "engine/rules.h"
#include "engine/unitgame.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "shell/Unit1.h"
#include "shell/dialogs.h"
#include "shell/paths.h"
#include "view/menuscene.h"
#include "view/modestate.h"

TDevPanelModel DevPanel;

// Returns early when nothing changes, so the callback runs only on a real change. The new state is
// stored first, so a handler that asks Visible() gets it.
void TDevPanelModel::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (OnVisibleChanged) OnVisibleChanged(visible);
}

// --- the panel's actions --------------------------------------------------------------

void DevNextStep() { Game.Step(); }

void DevRunToSkatPhase() {
  // The condition is tested after the step, so a call made in the skat phase still takes at least
  // one step.
  do {
    Game.Step();
    MainLoopStep();
  } while (GameState != gsSkatPhase && GameState != gsMenu && !StopRequested());
}

void DevStartCameraFlight() {
  if (GameState == gsMenu) CameraFlight = true;
}

void DevShowSeatInfo(TSeatInfo what) {
  for (int s = 1; s <= 3; ++s) {
    const TSpieler& p = Players[s];
    const int v = what == TSeatInfo::HandStrength ? p.HandStrength
                  : what == TSeatInfo::BidLimit   ? p.BidLimit
                                                  : p.GameValue;
    DevPanel.SeatLines[s] = GameNames[p.PlannedGame] + " " + std::to_string(v);
  }
  // Reported once, after all three lines are filled.
  DevPanel.TextsChanged();
}

std::string FirstCardOfSeat2Text() {
  const TCard& c = Players[2].Cards[1];
  return std::to_string(c.Wert) + "#" + std::to_string(c.Farbe);
}

void DevShowFirstCardOfSeat2() { ShowNativeMessage("Skat", FirstCardOfSeat2Text()); }

void DevToggleFullScreen() {
  // Without a DisplayModes object the program counts as windowed. The chosen callback may be
  // unset, hence the test before the call.
  const auto& enter = DisplayModes && DisplayModes->Active ? ShellCalls.EnterWindowMode
                                                           : ShellCalls.EnterFullScreen;
  if (enter) enter();
}

TLightingTest LightingTestValues(const TDevPanelModel& panel) {
  // Position 200 is the zero point and 20 units make 1.0: the initial 245, 180 and 400 of bars 1
  // to 3 give 2.25, -1 and 10.
  auto at = [&](int i) { return static_cast<float>(panel.TrackBars[i].Position - 200) / 20.0f; };
  TLightingTest t;
  // The fourth component 1 makes OpenGL treat this as a place; with 0 it would be a direction.
  t.Position = {at(1), at(2), at(3), 1.0f};
  t.SpotDirection = {at(5), at(6), at(7), 1.0f};
  t.SpotExponent = 100;
  // A tenth of the position in degrees, halves to even: 200 gives 20, 245 gives 24. The bar's
  // maximum of 400 gives 40, within OpenGL's limit of 90.
  t.SpotCutoff =
      static_cast<int>(std::nearbyint(static_cast<double>(panel.TrackBars[4].Position) / 10.0));
  return t;
}

void DevLightingTest() {
  if (!WindowBackend().HasGLContext()) return;
  const TLightingTest t = LightingTestValues(DevPanel);
  const GLfloat white[4] = {1, 1, 1, 1};
  const GLfloat black[4] = {0, 0, 0, 0};
  glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, 10.0f);
  // OpenGL transforms the position and the spot direction by the modelview matrix in force at the
  // time of the call.
  glLightfv(GL_LIGHT0, GL_POSITION, t.Position.data());
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, white);
  glLightfv(GL_LIGHT0, GL_AMBIENT, black);
  glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, t.SpotDirection.data());
  glLighti(GL_LIGHT0, GL_SPOT_EXPONENT, t.SpotExponent);
  glLighti(GL_LIGHT0, GL_SPOT_CUTOFF, t.SpotCutoff);
}

// --- self-play statistics ----------------------------------------------------------------

void StartSelfPlayRun() {
  StatisticsMode = true;
  // Cleared before the score sheet's button is pressed, so that whatever the press sets going
  // counts from zero.
  for (int k = 1; k <= 5; ++k) PlayerStats[k] = TPlayerStats{};
  if (glApp && DlgScoreSheet != 0)
    glApp->ClickEvent(DlgScoreSheet, ScoreSheetElements::Weiter);
}

std::string Float2ToStr(float x, char decimalSeparator) {
  if (!std::isfinite(x)) return "-";
  // Two decimals by way of a whole number: 66.6667 becomes 6666.67, then 6667, then 66.67.
  double v = std::nearbyint(static_cast<double>(x) * 100.0) / 100.0;
  v += 0.0;  // no "-0"
  if (v == 0) v = 0;
  char buf[64];
  // Fifteen digits hide the binary remainder of v, and %g drops trailing zeros, so 12.50 prints as
  // 12.5 and 50.00 as 50.
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s(buf);
  for (char& c : s)
    if (c == '.') c = decimalSeparator;
  return s;
}

char UserDecimalSeparator() {
  try {
    // std::locale("") throws when the environment names a locale the system lacks; the catch then
    // supplies the point.
    return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
  } catch (const std::exception&) {
    return '.';
  }
}

std::string Float2ToStr(float x) { return Float2ToStr(x, UserDecimalSeparator()); }

namespace {

// A quotient as the report keeps it: computed in floating point, stored
// in single precision (a divisor of 0 gives no number).
float Quotient(double num, double den) { return static_cast<float>(num / den); }

std::string I(int n) { return std::to_string(n); }

}  // namespace

std::string StatisticsReportText(const CheckedArray<TPlayerStats, 1, 5>& stats, int smartSeats,
                                 char sep) {
  const std::string TAB = "\t", EOL = "\r\n";
  auto F = [&](float x) { return Float2ToStr(x, sep); };
  auto P = [&](int num, int den) { return F(Quotient(100.0 * num, den)); };
  const TPlayerStats& T = stats[5];
  std::string out;
  for (int k : {1, 2, 3, 5}) {
    const TPlayerStats& R = stats[k];
    out += I(R.Games) + "," + I(smartSeats) + TAB + I(k) + EOL;
    out += I(R.Score) + TAB + "Anz" + TAB + "Gew" + TAB + "Verl" + EOL;
    // Records 1 to 3 show their share of the games not passed, record 5 the share of games that
    // were not passed. With 100 games in all and 4 passed, a record of 24 games gives 24 / 96 =
    // 25, and record 5 gives 96.
    if (k != 5) {
      out += "Ges%" + TAB + P(R.Games, T.Games - T.PassedGames) + TAB + P(R.Won, R.Games) + TAB +
             P(R.Lost, R.Games) + EOL;
    } else {
      const int played = R.Games - R.PassedGames;
      out += "Ges%" + TAB + P(played, T.Games) + TAB + P(R.Won, played) + TAB +
             P(R.Lost, played) + EOL;
    }
    out += "Ges" + TAB + F(static_cast<float>(R.Games)) + TAB + F(static_cast<float>(R.Won)) +
           TAB + F(static_cast<float>(R.Lost)) + EOL;
    out += "Eing" + TAB + P(R.PassedGames, R.Games) + TAB + F(0) + TAB + F(0) + EOL;
    // The game count is absolute; won and lost are percentages of that count, "-" when it is 0.
    auto kind = [&](const char* name, int games, int won, int lost) {
      out += std::string(name) + TAB + F(static_cast<float>(games)) + TAB + P(won, games) + TAB +
             P(lost, games) + EOL;
    };
    kind("Farbe", R.SuitGames, R.SuitWon, R.SuitLost);
    kind("Grand", R.GrandGames, R.GrandWon, R.GrandLost);
    kind("Null", R.NullGames, R.NullWon, R.NullLost);
    out += "Überr" + TAB + I(R.Overbids) + EOL;
    out += "Ramsch" + TAB + P(R.RamschGames, R.Games) + TAB + I(R.RamschValues) + EOL;
    out += "J,As,10" + TAB + I(R.JacksDealt) + TAB + I(R.AcesDealt) + TAB + I(R.TensDealt) + EOL;
    out += EOL + EOL;
  }
  return out;
}

std::string StatisticsSummaryText(const TPlayerStats& t) {
  // An average over no games has no value.
  auto avg = [](int sum, int count) {
    if (count == 0) return std::string("-");
    // Halves go to the even number: 5 over 2 gives 2, 7 over 2 gives 4.
    return I(static_cast<int>(std::nearbyint(static_cast<double>(sum) / count)));
  };
  const std::string NL = "\n\r";
  auto kind = [&](const char* name, int games, int won, int lost, int wonValues, int lostValues) {
    return std::string(name) + ": " + I(games) + " Won: " + I(won) + " Lost: " + I(lost) +
           " WonW: " + avg(wonValues, won) + " LostW: " + avg(lostValues, lost);
  };
  return "Gesamt: " + I(t.Games) + " Won: " + I(t.Won) + " Lost: " + I(t.Lost) + NL +
         kind("Farbe", t.SuitGames, t.SuitWon, t.SuitLost, t.SuitWonValues, t.SuitLostValues) +
         NL +
         kind("Grand", t.GrandGames, t.GrandWon, t.GrandLost, t.GrandWonValues,
              t.GrandLostValues) +
         NL +
         kind("Null", t.NullGames, t.NullWon, t.NullLost, t.NullWonValues, t.NullLostValues) +
         NL + "Eingepasst: " + I(t.PassedGames) + NL + "Ueberreizt: " + I(t.Overbids) + NL +
         "Ramsch: " + I(t.RamschGames);
}

std::string StatisticsReportPath() { return DataDir + "/_statak.txt"; }

void WriteStatisticsReport() {
  const std::string text = StatisticsReportText(PlayerStats, SmartSeats, UserDecimalSeparator());
  // The throw comes before the message, so the summary appears only once the report is written.
  if (!WriteFileAtomic(StatisticsReportPath(), text.data(), text.size()))
    throw EInOutError("Datei kann nicht geschrieben werden: " + StatisticsReportPath());
  ShowNativeMessage("Skat", StatisticsSummaryText(PlayerStats[5]));
}
