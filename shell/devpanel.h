// The hidden developer panel: its state and actions as a model without any
// UI in it; a native window shows it while it is visible.
#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/typen.h"
#include "platform/rtl.h"

// One track bar: its maximum and position.
struct TTrackBar {
  int Max = 0;
  int Position = 0;
};

class TDevPanelModel {
public:
  bool Visible() const { return visible_; }
  // Shows or hides the panel; the window follows through OnVisibleChanged.
  void SetVisible(bool visible);
  // Set by the window side; called on every change of visibility.
  std::function<void(bool visible)> OnVisibleChanged;

  // "Controls": the light position (1..3), the spot cut-off (4) and the spot
  // direction (5..7); index 0 unused.
  std::array<TTrackBar, 8> TrackBars{{{0, 0},
                                      {400, 245},
                                      {400, 180},
                                      {600, 400},
                                      {400, 200},
                                      {400, 200},
                                      {400, 200},
                                      {400, 100}}};
  // "Light": tb1..tb4 (index 0 unused); tb4 is the preview light's spot
  // exponent.
  std::array<TTrackBar, 5> LightBars{{{0, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}}};
  // "Infos": one line per seat (index 0 unused) and the frame rate.
  std::array<std::string, 4> SeatLines;
  std::string FpsText;
  // "AllgInfo": the display modes listed by the switch to full screen.
  std::vector<std::string> DisplayModeLines;

  // Set by the window side: the labels and lists changed.
  std::function<void()> OnTextsChanged;
  void TextsChanged() const {
    if (OnTextsChanged) OnTextsChanged();
  }

private:
  bool visible_ = false;
};

extern TDevPanelModel DevPanel;

// --- The panel's actions ----------------------------------------------------------
// "&Next": one game step.
void DevNextStep();
// "--> Reizen": game steps and frame steps until the skat phase, a stop or
// the main menu (where no game runs that could get there).
void DevRunToSkatPhase();
// "--> Fertig": in the main menu the camera flight starts.
void DevStartCameraFlight();
// "Spielwert", "Reizen Norm", "Reizen bis": each seat's planned game with its
// hand strength, bid limit or game value.
enum class TSeatInfo { HandStrength, BidLimit, GameValue };
void DevShowSeatInfo(TSeatInfo what);
// "Show11": value and suit of the first card in seat 2's hand.
std::string FirstCardOfSeat2Text();
void DevShowFirstCardOfSeat2();
// "[]": window when a display mode is set, else full screen.
void DevToggleFullScreen();

// The lighting test's values from the track bars.
struct TLightingTest {
  std::array<float, 4> Position{};
  std::array<float, 4> SpotDirection{};
  int SpotExponent = 100;
  int SpotCutoff = 0;
};
TLightingTest LightingTestValues(const TDevPanelModel& panel);
// "Button7" and every change of a "Controls" track bar: the values set on
// light 0 of the current rendering context (nothing without one).
void DevLightingTest();

// A file that cannot be written.
class EInOutError : public std::runtime_error {
public:
  explicit EInOutError(const std::string& what) : std::runtime_error(what) {}
};

// --- Self-play statistics -------------------------------------------------------------
// "10StatZ": the run on, every counter zero, and the score sheet's "Weiter".
void StartSelfPlayRun();

// x·100 rounded (halves to even), divided by 100, in general float text with
// the decimal separator given; "-" for a quotient without a value (a
// divisor of 0).
std::string Float2ToStr(float x, char decimalSeparator);
std::string Float2ToStr(float x);
// The user's decimal separator (from the locale; '.' without one).
char UserDecimalSeparator();

// The whole of _statak.txt: the blocks of records 1, 2, 3 and 5.
std::string StatisticsReportText(const CheckedArray<TPlayerStats, 1, 5>& stats, int smartSeats,
                                 char decimalSeparator);
// The summary of record 5 shown after the report.
std::string StatisticsSummaryText(const TPlayerStats& total);
std::string StatisticsReportPath();  // DataDir + "/_statak.txt"
// "ShowStatZ": writes the report (raising EInOutError when it cannot) and
// shows the summary.
void WriteStatisticsReport();
