// The settings pages are the working copy of the settings: showing puts the
// records on them, storing reads them back, copies each seat's computer
// profile and remark table, and derives the view's and the sound's values.
#include "shell/settingspages.h"

#include <filesystem>
#include <system_error>

#include "engine/rules.h"
#include "engine/unitgame.h"
#include "players/rulefiles.h"
#include "shell/Unit1.h"
#include "shell/options.h"
#include "shell/calls.h"
#include "shell/clickevents.h"
#include "shell/sounds.h"
#include "view/cards.h"
#include "view/heads.h"
#include "view/voice.h"

TSettingsPageCalls SettingsPageCalls;
CheckedArray<int, 1, 3> PageHeadNo;
// A counter, not a flag, because the entry points nest: ShowSettings reaches ApplySettings through
// SyncStandardRules, and that calls ApplyDisplayPages, so it climbs to 3 and is 0 again only when
// the outermost call returns.
int SettingsPagesBusy = 0;

// Empties every entry point at once; heads then come from PageHeadNo, which keeps the numbers it
// has.
void ResetSettingsPageCalls() { SettingsPageCalls = TSettingsPageCalls{}; }

// Stops at the first character that is no digit: "36x" gives 36, "x36" and an empty edit give 0.
int GameCountFromEdit(const std::string& caption) {
  int n = 0;
  for (char c : caption) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 999999) break;  // the edit holds three digits; never overflow
  }
  return n;
}

// OpponentInstalled builds the same folder by itself, so a change of the layout has to be made in
// both places.
std::string OpponentPhrasePath(int opponentNo) {
  return ProgramDir + "/data/enemies/" + std::to_string(opponentNo) + "/data.txt";
}

namespace {

// A dialog id from the catalogue that the current form really holds.
bool Built(int d) {
  // The order matters: glApp is tested before it is used, and the range of d before Items is
  // indexed with it.
  return glApp && d >= 1 && d <= glApp->diags.Count && glApp->diags.Items[d].Exists;
}
// The rules are spread over five dialogs and are stored and shown together, so one missing page
// rules out the whole transfer.
bool RulePagesBuilt() {
  return Built(DlgRules) && Built(DlgKontra) && Built(DlgBockRamsch) && Built(DlgMoney) &&
         Built(DlgPlayers);
}
bool DisplayPagesBuilt() { return Built(DlgDisplay) && Built(DlgGraphicsSound); }

bool Checked(int d, int e) { return glApp->isChecked(d, e); }
void Check(int d, int e, bool b) { glApp->SetBoolean(d, e, b); }
// The top index itself is what the records hold for a chooser, so SetTop puts back exactly the
// number read here. The card layout, a bool, is the exception.
int Top(int d, int e) {
  int v = 0;
  glApp->ReadTopIndex(d, e, v);
  return v;
}
void SetTop(int d, int e, int v) { glApp->SetTopIndex(d, e, v); }
int Sel(int d, int e) {
  int v = 0;
  glApp->ReadSelIndex(d, e, v);
  return v;
}

int HeadNoOf(int seat) {
  if (SettingsPageCalls.HeadNo) return SettingsPageCalls.HeadNo(seat);
  return PageHeadNo[seat];
}
// Getter and setter fall back separately. Install both or neither, otherwise a step would be
// written to one place and read from the other.
void SetHeadNoOf(int seat, int no) {
  if (SettingsPageCalls.SetHeadNo)
    SettingsPageCalls.SetHeadNo(seat, no);
  else
    PageHeadNo[seat] = no;
}

// The seat keeps the remarks it had when the opponent has no remark file,
// and a broken one is logged: storing the pages must never stop half way
// through the seats.
void LoadSeatPhrases(int opponentNo, int seat) {
  const std::string path = OpponentPhrasePath(opponentNo);
  // A missing file is left silently here; LoadPhrases would throw for it and fill the log with a
  // normal case.
  if (!FileExists(path)) return;
  try {
    LoadPhrases(path, seat);
  } catch (const std::exception& e) {
    AppendErrorLog(e.what());
  }
}

// Entry 0 is a filler, so that seats 1 to 3 index both tables directly.
constexpr int kSeatNameEdits[4] = {0, PlayersElements::Name1, PlayersElements::Name2,
                                   PlayersElements::Name3};
constexpr int kStrengthChoosers[4] = {0, PlayersElements::Strength1, PlayersElements::Strength2,
                                      PlayersElements::Strength3};

// Within a seat the order counts: the strength has to be in the record before it selects the
// profile, and the opponent number before it selects the remarks.
void StoreSeats() {
  for (int s = 1; s <= 3; ++s) {
    TSeatSettings& seat = GameOptions.Seats[s];
    seat.OpponentNo = HeadNoOf(s);
    // Longer names are cut to kSeatNameCapacity chars; shorter ones pass unchanged.
    seat.Name = glApp->ReadCaption(DlgPlayers, kSeatNameEdits[s]).substr(0, kSeatNameCapacity);
    seat.Strength = Top(DlgPlayers, kStrengthChoosers[s]);
    LoadSeatProfile(seat.Strength, seat);
    // For seat 3 this is not the last word: the call after the loop loads opponent 1's table over
    // it.
    LoadSeatPhrases(seat.OpponentNo, s);
  }
  // The human's remarks always come from the first opponent's table.
  LoadSeatPhrases(1, 3);
}

// --- the rule pages -------------------------------------------------------------

// The radio boxes of one choice, in the order of their values.
struct TBusy {
  TBusy() { ++SettingsPagesBusy; }
  // Being a destructor, this also counts down on the early returns and when a call throws.
  ~TBusy() { --SettingsPagesBusy; }
  // A copy would count down a second time for a single count up.
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;
};

struct TChoice {
  int Element;
  int Value;
};

// The value of the checked box; the field keeps its value when none is.
void StoreChoice(int d, std::initializer_list<TChoice> boxes, std::int32_t& field) {
  // The list order decides if several boxes are checked: the first one wins.
  for (const TChoice& c : boxes)
    if (Checked(d, c.Element)) {
      field = c.Value;
      return;
    }
}
// A value that matches no box leaves the whole group unchecked, and StoreChoice then keeps that
// value instead of replacing it.
void ShowChoice(int d, std::initializer_list<TChoice> boxes, std::int32_t field) {
  for (const TChoice& c : boxes) Check(d, c.Element, field == c.Value);
}

namespace R = RulesElements;
namespace K = KontraElements;
namespace B = BockRamschElements;
namespace M = MoneyElements;
namespace P = PlayersElements;
namespace D = DisplayElements;
namespace G = GraphicsSoundElements;

// The random dealer is stored as 0, next to the seat numbers 1 to 3.
const std::initializer_list<TChoice> kDealerBoxes = {
    {R::Dealer1, 1}, {R::Dealer2, 2}, {R::Dealer3, 3}, {R::DealerRandom, 0}};
const std::initializer_list<TChoice> kScoringBoxes = {
    {R::ScoringStandard, 1}, {R::ScoringTournament, 2}, {R::ScoringMinus, 3}, {R::ScoringPlus, 4}};
const std::initializer_list<TChoice> kTariffBoxes = {
    {M::Tenth, 1}, {M::Quarter, 2}, {M::Half, 3}, {M::Whole, 4}};

// The Bock and Ramsch page's boxes and their fields.
struct TBoxField {
  // The member pointer lets one table serve both directions: StoreRules and ShowRules loop over
  // the same rows, so a new row is stored and shown without further code.
  int Element;
  bool TGameOptions::*Field;
};
const TBoxField kBockRamschBoxes[] = {
    {B::OnPassed, &TGameOptions::BockOnPassed},
    {B::OnKontraLost, &TGameOptions::BockOnKontraLost},
    {B::OnGrandHandWon, &TGameOptions::BockOnGrandHandWon},
    {B::OnGrandHandLost, &TGameOptions::BockOnGrandHandLost},
    {B::On6060, &TGameOptions::BockOn6060},
    {B::Over100, &TGameOptions::BockOver100},
    {B::OnSchneider, &TGameOptions::BockOnSchneider},
    {B::AtSeriesEnd, &TGameOptions::BockAtSeriesEnd},
    {B::PushJacks, &TGameOptions::PushJacksAllowed},
    {B::Jungfrau, &TGameOptions::JungfrauAllowed},
    {B::GrandHand, &TGameOptions::GrandHandAllowed},
    {B::Durchmarsch, &TGameOptions::DurchmarschAllowed},
    {B::SkatToMostPoints, &TGameOptions::RamschSkatToMostPoints},
    {B::RamschIfNoBid, &TGameOptions::RamschIfNoBid},
};
// A row names no dialog; the loops supply it. A box therefore belongs in the table of its own
// page, here DlgRules.
const TBoxField kRuleBoxes[] = {
    {R::MitRum, &TGameOptions::MitRum},
    {R::MitSpitze, &TGameOptions::MitSpitze},
    {R::Grand20, &TGameOptions::GrandCounts20},
    {R::KontraRe, &TGameOptions::KontraRe},
};
const TBoxField kKontraBoxes[] = {
    {K::Kontra, &TGameOptions::KontraLevel1},
    {K::KontraRe, &TGameOptions::KontraLevel2},
    {K::KontraReSupHirsch, &TGameOptions::KontraLevel3},
    {K::AfterDeclaration, &TGameOptions::KontraAfterAnnounce},
};
// These boxes sit on the players page but are stored with the rules, so ApplySettings(true) does
// not pick them up.
const TBoxField kHintBoxes[] = {
    {P::ShowTrumpCount, &TGameOptions::ShowTrumpCount},
    {P::CardsVisible, &TGameOptions::CardsVisible},
    {P::SuggestCard, &TGameOptions::SuggestCard},
    {P::SuggestGame, &TGameOptions::SuggestGame},
    {P::HintsOn, &TGameOptions::HintsOn},
};

void StoreRules() {
  TGameOptions& o = GameOptions;
  o.StandardRules = Checked(DlgRules, R::RulesetStandard);
  // The edit's number is only the starting value: with "40" in the edit and the box for 36
  // checked, the next lines make it 36. With RoundsOwn checked instead, 40 stays.
  o.GameCount = GameCountFromEdit(glApp->ReadCaption(DlgRules, R::OwnGameCount));
  if (Checked(DlgRules, R::Rounds18)) o.GameCount = 18;
  if (Checked(DlgRules, R::Rounds36)) o.GameCount = 36;
  if (Checked(DlgRules, R::Rounds72)) o.GameCount = 72;
  o.OwnGameCount = Checked(DlgRules, R::RoundsOwn);
  StoreChoice(DlgRules, kDealerBoxes, o.FirstDealer);
  for (const TBoxField& b : kRuleBoxes) o.*b.Field = Checked(DlgRules, b.Element);
  StoreChoice(DlgRules, kScoringBoxes, o.Scoring);
  for (const TBoxField& b : kKontraBoxes) o.*b.Field = Checked(DlgKontra, b.Element);
  o.BockRamsch = Checked(DlgRules, R::BockRamsch);
  for (const TBoxField& b : kBockRamschBoxes) o.*b.Field = Checked(DlgBockRamsch, b.Element);
  o.BockRounds = Top(DlgBockRamsch, B::BockRounds);
  o.RamschRounds = Top(DlgBockRamsch, B::RamschRounds);
  o.PlayForMoney = Checked(DlgRules, R::PlayForMoney);
  StoreChoice(DlgMoney, kTariffBoxes, o.MoneyTariff);
  for (const TBoxField& b : kHintBoxes) o.*b.Field = Checked(DlgPlayers, b.Element);
}

// The mirror of StoreRules; a field handled outside the tables needs a line in both.
void ShowRules() {
  const TGameOptions& o = GameOptions;
  for (const TBoxField& b : kHintBoxes) Check(DlgPlayers, b.Element, o.*b.Field);
  Check(DlgRules, R::RulesetStandard, o.StandardRules);
  Check(DlgRules, R::RulesetOwn, !o.StandardRules);
  // Without an own count the edit is left alone, so a preset number does not overwrite what was
  // typed there.
  if (o.OwnGameCount) glApp->SetCaption(DlgRules, R::OwnGameCount, std::to_string(o.GameCount));
  // An own count of 18 must tick RoundsOwn alone, hence the second condition on each preset.
  Check(DlgRules, R::Rounds18, o.GameCount == 18 && !o.OwnGameCount);
  Check(DlgRules, R::Rounds36, o.GameCount == 36 && !o.OwnGameCount);
  Check(DlgRules, R::Rounds72, o.GameCount == 72 && !o.OwnGameCount);
  Check(DlgRules, R::RoundsOwn, o.OwnGameCount);
  ShowChoice(DlgRules, kDealerBoxes, o.FirstDealer);
  for (const TBoxField& b : kRuleBoxes) Check(DlgRules, b.Element, o.*b.Field);
  Check(DlgRules, R::BockRamsch, o.BockRamsch);
  Check(DlgRules, R::PlayForMoney, o.PlayForMoney);
  ShowChoice(DlgRules, kScoringBoxes, o.Scoring);
  for (const TBoxField& b : kKontraBoxes) Check(DlgKontra, b.Element, o.*b.Field);
  // This box has no field of its own. It shows the opposite of AfterDeclaration, and StoreRules
  // reads only that partner; SkatToLastTrick below works the same way.
  Check(DlgKontra, K::AfterFirstTrick, !o.KontraAfterAnnounce);
  for (const TBoxField& b : kBockRamschBoxes) Check(DlgBockRamsch, b.Element, o.*b.Field);
  Check(DlgBockRamsch, B::SkatToLastTrick, !o.RamschSkatToMostPoints);
  SetTop(DlgBockRamsch, B::BockRounds, o.BockRounds);
  SetTop(DlgBockRamsch, B::RamschRounds, o.RamschRounds);
  ShowChoice(DlgMoney, kTariffBoxes, o.MoneyTariff);
}

// --- the display pages ------------------------------------------------------------

struct TChooserField {
  int Element;
  std::int32_t TDisplayOptions::*Field;
};
// Used for showing only. ApplyDisplayPages reads these choosers one by one, since several have
// effects beyond their field, so a new chooser needs a row here and a line there.
const TChooserField kDisplayChoosers[] = {
    {D::CardShowTime, &TDisplayOptions::CardShowTime},
    {D::BidSpeed, &TDisplayOptions::BidSpeed},
    {D::AnimationSpeed, &TDisplayOptions::AnimationSpeed},
    {D::Animations, &TDisplayOptions::Animations},
    {D::CardHighlight, &TDisplayOptions::CardHighlight},
    {D::Table, &TDisplayOptions::Table},
    {D::CardBack, &TDisplayOptions::CardBack},
    {D::DeckPicture, &TDisplayOptions::DeckPicture},
    {D::SortButtons, &TDisplayOptions::SortButtons},
    {D::Dealing, &TDisplayOptions::Dealing},
};
const TChooserField kGraphicsChoosers[] = {
    {G::Sound, &TDisplayOptions::SoundLevel},
    {G::SoundTexts, &TDisplayOptions::SoundTexts},
    {G::Music, &TDisplayOptions::Music},
    {G::GeomDetail, &TDisplayOptions::GeomDetail},
    {G::TextureDetail, &TDisplayOptions::TextureDetail},
    {G::Filter, &TDisplayOptions::Filter},
};

void ShowDisplayPages() {
  const TDisplayOptions& o = DisplayOptions;
  // The bool maps to entry 1 for true and 2 for false; ApplyDisplayPages reads it back by
  // comparing with 1.
  SetTop(DlgDisplay, D::CardLayout, o.CardLayout ? 1 : 2);
  for (const TChooserField& c : kDisplayChoosers) SetTop(DlgDisplay, c.Element, o.*c.Field);
  for (const TChooserField& c : kGraphicsChoosers) SetTop(DlgGraphicsSound, c.Element, o.*c.Field);
  glApp->SetSelIndex(DlgGraphicsSound, G::FullScreenModes, o.FullScreenMode);
  glApp->SetSelIndex(DlgGraphicsSound, G::WindowSizes, o.WindowSize);
  Check(DlgGraphicsSound, G::FullScreen, o.FullScreen);
  Check(DlgGraphicsSound, G::Window, !o.FullScreen);
}

// Creates the device on the first call with sound on and keeps it in SoundDevice; later calls only
// check that it has DirectSound. Without it SoundOn is cleared, while SoundLevel keeps the
// player's choice for the page.
void OpenSoundDeviceIfOn() {
  TDisplayOptions& o = DisplayOptions;
  if (!o.SoundOn) return;
  if (!SoundDevice) {
    SoundDevice = new TLumSound(TGUID{});
    if (SoundDevice->DirectSound)
      SoundDevice->SetCooperativeLevel(glApp, clExclusive);
    else
      o.SoundOn = false;
  } else if (!SoundDevice->DirectSound) {
    o.SoundOn = false;
  }
}

}  // namespace

void ApplyDisplayPages() {
  const TBusy busy;
  // Leaving here also skips WriteOptions2, so options2.dat is not rewritten when there are no
  // pages to read.
  if (!DisplayPagesBuilt()) return;
  TDisplayOptions& o = DisplayOptions;
  o.CardLayout = Top(DlgDisplay, D::CardLayout) == 1;
  o.SoundLevel = Top(DlgGraphicsSound, G::Sound);
  // Levels below 6 count as on. OpenSoundDeviceIfOn may still clear SoundOn further down;
  // SoundOnCopy keeps the value set here.
  o.SoundOn = o.SoundLevel < 6;
  o.SoundOnCopy = o.SoundOn;
  o.SoundTexts = Top(DlgGraphicsSound, G::SoundTexts);
  o.Music = Top(DlgGraphicsSound, G::Music);
  o.CardShowTime = Top(DlgDisplay, D::CardShowTime);
  o.BidSpeed = Top(DlgDisplay, D::BidSpeed);
  o.AnimationSpeed = Top(DlgDisplay, D::AnimationSpeed);
  o.Animations = Top(DlgDisplay, D::Animations);
  o.CardHighlight = Top(DlgDisplay, D::CardHighlight);
  const int h = o.CardHighlight;
  // The highlight choice is split into lift and tint: 2 and 3 only lift, along Z or Y, 4 and 5 do
  // the same with tint, 6 only tints, and other values do nothing.
  HoverLiftZ = (h == 2 || h == 4) ? 0.3f : 0.0f;
  HoverLiftY = (h == 3 || h == 5) ? 0.1f : 0.0f;
  HoverTint = h == 4 || h == 5 || h == 6;

  o.Table = Top(DlgDisplay, D::Table);
  o.CardBack = Top(DlgDisplay, D::CardBack);
  o.DeckPicture = Top(DlgDisplay, D::DeckPicture);
  // Only names 1, 2 and 4 depend on the deck; entry 3 is left as it is. The game choice buttons
  // are relabelled at once, if that dialog is built.
  const bool german = o.DeckPicture == 2;
  GameNames[1] = german ? "Eichel" : "Kreuz";
  GameNames[2] = german ? "Blatt" : "Pik";
  GameNames[4] = german ? "Schelle" : "Karo";
  if (Built(DlgGameChoice))
    for (int g : {1, 2, 4}) glApp->SetCaption(DlgGameChoice, GameChoiceButtons[g], GameNames[g]);

  o.SortButtons = Top(DlgDisplay, D::SortButtons);
  o.Dealing = Top(DlgDisplay, D::Dealing);
  if (Built(DlgSortBar)) glApp->Dialog(DlgSortBar).Visible = o.SortButtons == 1 && GameState != gsMenu;
  hook::UpdateSeatInfoBoxes();

  o.FullScreenMode = Sel(DlgGraphicsSound, G::FullScreenModes);
  o.WindowSize = Sel(DlgGraphicsSound, G::WindowSizes);
  o.GeomDetail = Top(DlgGraphicsSound, G::GeomDetail);
  CardBodyKind = o.GeomDetail == 1 ? 4 : 1;
  o.TextureDetail = Top(DlgGraphicsSound, G::TextureDetail);
  // The folder is limited to 1 to 3 while the record keeps the raw choice: a detail of 4 is stored
  // as 4 but uses folder 3.
  TextureFolder = o.TextureDetail > 3 ? 3 : o.TextureDetail;
  if (TextureFolder < 1) TextureFolder = 1;  // folder 0 does not exist
  o.Filter = Top(DlgGraphicsSound, G::Filter);
  o.FullScreen = Checked(DlgGraphicsSound, G::FullScreen);

  OpenSoundDeviceIfOn();
  // Through the program's entry point: headless runs play no music.
  if (ShellCalls.SelectMusic) ShellCalls.SelectMusic(false, 0);
  // Written last, so that a SoundOn cleared while opening the device is already in the record.
  WriteOptions2();
}

void ApplySettings(bool onlySeats) {
  const TBusy busy;
  // Without the rule pages the display pages can still be stored, so they get their turn alone.
  if (!RulePagesBuilt()) {
    ApplyDisplayPages();
    return;
  }
  StoreSeats();
  if (!onlySeats) StoreRules();
  ApplyDisplayPages();
}

void ShowSettings(bool withSeats) {
  const TBusy busy;
  // Runs before the check for the pages, so DisplayOptions is fresh from the file even when
  // nothing can be shown.
  ReadOptions2();
  if (!RulePagesBuilt() || !DisplayPagesBuilt()) return;
  if (withSeats) {
    for (int s = 1; s <= 3; ++s) {
      const TSeatSettings& seat = GameOptions.Seats[s];
      SetHeadNoOf(s, seat.OpponentNo);
      glApp->SetCaption(DlgPlayers, kSeatNameEdits[s], seat.Name);
      SetTop(DlgPlayers, kStrengthChoosers[s], seat.Strength);
      // The arguments are opponent first, seat second, the reverse of SetHeadNoOf.
      if (SettingsPageCalls.LoadOpponentHead) SettingsPageCalls.LoadOpponentHead(seat.OpponentNo, s);
    }
  }
  ShowRules();
  ShowDisplayPages();

  // Only the branch not chosen is disabled here; nothing in this step enables the other one again.
  if (!Checked(DlgGraphicsSound, G::FullScreen))
    glApp->AbleChilds(DlgGraphicsSound, G::FullScreen, false);
  else
    glApp->AbleChilds(DlgGraphicsSound, G::Window, false);
  glApp->AbleChilds(DlgRules, R::RulesetOwn, Checked(DlgRules, R::RulesetOwn));
  glApp->AbleChilds(DlgRules, R::PlayForMoney, Checked(DlgRules, R::PlayForMoney));
  // Showing thus ends with a store of all pages, the seats included. After ShowSettings(false) the
  // seats are stored from whatever the players page holds.
  SyncStandardRules();
}

void SyncStandardRules() {
  // The tick is worked out from the record, not from the boxes, so the pages have to be stored
  // first.
  ApplySettings(false);
  if (!RulePagesBuilt()) return;
  const TGameOptions& o = GameOptions;
  // The preset counts 18, 36 and 72 all pass as standard. The fields tested are the ones
  // ResetRulesToStandard sets; keep the two lists alike.
  Check(DlgRules, R::StandardRules,
        !o.OwnGameCount && !o.MitRum && !o.MitSpitze && !o.GrandCounts20 && !o.KontraRe &&
            !o.BockRamsch && o.Scoring == 2);
}

void ResetRulesToStandard() {
  // Saves what is on the pages first; otherwise ShowSettings below would put older record values
  // over changes made elsewhere on them.
  ApplySettings(false);
  TGameOptions& o = GameOptions;
  // Has to come before OwnGameCount is cleared. An own count of 50 becomes 18, a preset of 36
  // stays 36.
  if (o.OwnGameCount) o.GameCount = 18;
  o.OwnGameCount = false;
  o.MitRum = false;
  o.MitSpitze = false;
  o.GrandCounts20 = false;
  o.KontraRe = false;
  o.BockRamsch = false;
  o.Scoring = 2;
  ShowSettings(false);
}

// --- the head buttons ---------------------------------------------------------------

namespace {
bool OpponentInstalled(int no) {
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
  return std::filesystem::is_directory(ProgramDir + "/data/enemies/" + std::to_string(no), ec);
}
}  // namespace

void StepOpponent(int elementid) {
  namespace P = PlayersElements;
  int head = 0, step = 0;
  switch (elementid) {
    case P::Seat1Previous: head = 1; step = -1; break;
    case P::Seat1Next: head = 1; step = 1; break;
    case P::Seat2Previous: head = 2; step = -1; break;
    case P::Seat2Next: head = 2; step = 1; break;
    // The network page's arrows arrive shifted by 13, which keeps them apart from the players
    // page's buttons in this one switch.
    case NetSessionElements::HeadLeft + 13: head = 3; step = -1; break;
    case NetSessionElements::HeadRight + 13: head = 3; step = 1; break;
    default: return;
  }
  // With opponents 1 to 5 installed, "<" from 1 gives 0 and the search below comes down from
  // kOpponentCount to 5, while ">" from 5 gives 6, which is not installed and becomes 1.
  int no = HeadNoOf(head) + step;
  if (no < 1) {
    no = kOpponentCount;
    while (no > 1 && !OpponentInstalled(no)) --no;
  }
  // Catches a gap in the numbering too, in either direction. Opponent 1 is taken without a check.
  if (!OpponentInstalled(no)) no = 1;
  // The preview shows the new face from the front, silent.
  Heads[head].BaseX = 0;
  Heads[head].BaseY = 0;
  Heads[head].Talking = false;
  SetHeadNoOf(head, no);
  if (SettingsPageCalls.LoadOpponentHead) SettingsPageCalls.LoadOpponentHead(no, head);
}

void InstallSettingsPageCalls() { EventCalls.StepOpponent = StepOpponent; }
