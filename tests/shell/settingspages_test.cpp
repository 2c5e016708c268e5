// The settings pages as the working copy of the records: what is shown comes
// back unchanged when stored, and the few values derived on the way.
#include "shell/settingspages.h"

#include "engine/rules.h"
#include "events_fixture.h"
#include "players/rulefiles.h"
#include "view/cards.h"
#include "view/heads.h"
#include "view/voice.h"

namespace {

namespace R = RulesElements;

// Fixture for the path between records and pages: ShowSettings fills the dialogs from GameOptions
// and the display file, the tests change elements directly, and ApplySettings or ApplyDisplayPages
// carries the values back. The sound device is freed on both sides, since applying the display
// pages may open it.
class SettingsPagesTest : public EventsTest {
protected:
  void SetUp() override {
    EventsTest::SetUp();
    // Some tests install hooks that capture their local variables by reference. They have to be
    // gone before the next test shows or stores the pages.
    ResetSettingsPageCalls();
    FreeSoundDevice();
    GameState = gsMenu;
  }
  void TearDown() override {
    FreeSoundDevice();
    EventsTest::TearDown();
  }

  // The display record on disk, since showing re-reads it.
  static void StoreDisplay(const TDisplayOptions& d) {
    // Setting the global alone would not last: the next ShowSettings would replace it with the
    // file's content.
    DisplayOptions = d;
    ASSERT_TRUE(WriteOptions2());
  }
  static bool Checked(int d, int e) { return glApp->isChecked(d, e); }
};

// Every rule, seat and display field differs from the defaults.
TGameOptions UnusualRules() {
  // Starting from the defaults keeps fields without a page element valid; the assignments below
  // then move the rest away from them.
  TGameOptions o = DefaultGameOptions();
  o.StandardRules = false;
  o.Scoring = 3;
  o.OwnGameCount = true;
  // Not one of the counts with a box of its own (18, 36, 72), so it can only come back through the
  // edit field.
  o.GameCount = 45;
  o.FirstDealer = 0;
  o.MitRum = o.MitSpitze = o.GrandCounts20 = o.KontraRe = true;
  o.KontraLevel1 = false;
  o.KontraLevel2 = true;
  o.KontraLevel3 = false;
  o.KontraAfterAnnounce = true;
  o.BockRamsch = true;
  o.BockRounds = 4;
  o.RamschRounds = 2;
  o.BockOnPassed = o.BockOnGrandHandWon = o.BockOver100 = o.BockAtSeriesEnd = true;
  o.BockOnKontraLost = o.BockOnGrandHandLost = o.BockOn6060 = o.BockOnSchneider = false;
  o.PushJacksAllowed = o.DurchmarschAllowed = o.RamschIfNoBid = true;
  o.JungfrauAllowed = o.GrandHandAllowed = false;
  o.RamschSkatToMostPoints = true;
  o.PlayForMoney = true;
  o.MoneyTariff = 3;
  // Index 0 is a filler because seats count from 1. The names differ in length, and one holds an
  // umlaut.
  const char* names[] = {"", "Hildegard", "Bo", "Änne"};
  for (int s = 1; s <= 3; ++s) {
    TSeatSettings& seat = o.Seats[s];
    seat.Name = names[s];
    // Strengths 3, 2, 1, opponents 7, 8, 9 and scores 100, 200, 300: no two seats share a value,
    // so mixed-up seats are noticed.
    seat.Strength = 4 - s;
    seat.OpponentNo = 6 + s;
    seat.SeriesScore = 100 * s;
    // Storing the pages loads the profile that belongs to the strength. The seat must hold that
    // very profile here, or a round trip could not give equal bytes.
    LoadSeatProfile(seat.Strength, seat);
  }
  o.ShowTrumpCount = o.SuggestGame = o.HintsOn = true;
  o.CardsVisible = o.SuggestCard = false;
  return o;
}

TDisplayOptions UnusualDisplay() {
  TDisplayOptions d = DefaultDisplayOptions();
  d.CardLayout = false;
  d.SoundLevel = 6;
  // The copy goes along with the switch; both are part of the record that is compared.
  d.SoundOn = d.SoundOnCopy = false;
  d.SoundTexts = 1;
  d.Music = 8;
  d.BidSpeed = 5;
  d.CardShowTime = 1;
  d.AnimationSpeed = 2;
  d.Animations = 1;
  d.CardHighlight = 5;
  d.Table = 4;
  d.Dealing = 3;
  d.CardBack = 2;
  d.DeckPicture = 2;
  d.SortButtons = 2;
  d.FullScreenMode = 1;
  d.WindowSize = 5;
  d.FullScreen = false;
  d.TextureDetail = 3;
  d.Filter = 2;
  d.GeomDetail = 1;
  return d;
}

TEST_F(SettingsPagesTest, ShownRecordsComeBackUnchangedWhenStored) {
  const TGameOptions rules = UnusualRules();
  const TDisplayOptions display = UnusualDisplay();
  // Must come before ShowSettings, which reads the display record from disk.
  StoreDisplay(display);
  GameOptions = rules;
  ShowSettings(true);
  // The records are overwritten, the pages hold the truth.
  GameOptions = DefaultGameOptions();
  for (int s = 1; s <= 3; ++s) {
    // The pages do not carry the raw name bytes or the series score. Both are put back by hand,
    // because the comparison below covers the whole encoded record.
    GameOptions.Seats[s].NameBytes = rules.Seats[s].NameBytes;
    GameOptions.Seats[s].SeriesScore = rules.Seats[s].SeriesScore;
  }
  DisplayOptions = DefaultDisplayOptions();
  // With false the rules, seats and display are all taken from the pages; with true only the seats
  // are.
  ApplySettings(false);
  // Comparing the encoded records catches a difference in any stored field without listing the
  // fields.
  EXPECT_EQ(EncodeGameOptions(GameOptions), EncodeGameOptions(rules));
  EXPECT_EQ(EncodeDisplayOptions(DisplayOptions), EncodeDisplayOptions(display));
  // ... and they are on disk.
  TDisplayOptions onDisk;
  ASSERT_TRUE(ReadOptions2From(Options2Path(), onDisk));
  EXPECT_EQ(EncodeDisplayOptions(onDisk), EncodeDisplayOptions(display));
}

TEST_F(SettingsPagesTest, StoringOnlyTheSeatsLeavesTheRulesAlone) {
  GameOptions = UnusualRules();
  ShowSettings(true);
  glApp->SetCaption(DlgPlayers, PlayersElements::Name2, "Neu");
  glApp->SetBoolean(DlgRules, R::MitRum, false);
  // The hints box sits on the players page but does not belong to the seats, so the first store
  // must leave it out.
  glApp->SetBoolean(DlgPlayers, PlayersElements::HintsOn, false);
  ApplySettings(true);
  EXPECT_EQ(GameOptions.Seats[2].Name, "Neu");
  EXPECT_TRUE(GameOptions.MitRum);
  EXPECT_TRUE(GameOptions.HintsOn);
  // The changes passed over before are still on the pages, and the full store now picks them up.
  ApplySettings(false);
  EXPECT_FALSE(GameOptions.MitRum);
  EXPECT_FALSE(GameOptions.HintsOn);
}

TEST_F(SettingsPagesTest, GameCountComesFromTheCheckedBoxOrTheOwnNumber) {
  GameOptions = DefaultGameOptions();
  ShowSettings(true);
  glApp->SetCaption(DlgRules, R::OwnGameCount, "45");
  // SetBoolean changes just the one box, so the test has to clear the others itself to leave a
  // single choice.
  for (int e : {R::Rounds18, R::Rounds36, R::Rounds72}) glApp->SetBoolean(DlgRules, e, false);
  glApp->SetBoolean(DlgRules, R::RoundsOwn, true);
  ApplySettings(false);
  EXPECT_EQ(GameOptions.GameCount, 45);
  EXPECT_TRUE(GameOptions.OwnGameCount);

  glApp->SetBoolean(DlgRules, R::RoundsOwn, false);
  // The edit still says 45; the checked box decides, and the number in the edit is ignored.
  glApp->SetBoolean(DlgRules, R::Rounds36, true);
  ApplySettings(false);
  EXPECT_EQ(GameOptions.GameCount, 36);
  EXPECT_FALSE(GameOptions.OwnGameCount);

  // An empty edit with no box checked is 0 games; no box keeps the dealer.
  glApp->SetBoolean(DlgRules, R::Rounds36, false);
  glApp->SetCaption(DlgRules, R::OwnGameCount, "");
  for (int e : {R::Dealer1, R::Dealer2, R::Dealer3, R::DealerRandom})
    glApp->SetBoolean(DlgRules, e, false);
  // Set in the record alone and not on the page, so a 2 after storing means that the field was
  // left untouched.
  GameOptions.FirstDealer = 2;
  ApplySettings(false);
  EXPECT_EQ(GameOptions.GameCount, 0);
  EXPECT_EQ(GameOptions.FirstDealer, 2);
}

TEST_F(SettingsPagesTest, GameCountEditReadsOnlyLeadingDigits) {
  EXPECT_EQ(GameCountFromEdit("45"), 45);
  EXPECT_EQ(GameCountFromEdit(""), 0);
  EXPECT_EQ(GameCountFromEdit("x1"), 0);
  EXPECT_EQ(GameCountFromEdit("12a"), 12);
  // Twenty digits do not fit an int. The test does not fix the result, just that it stays below
  // ten million.
  EXPECT_LT(GameCountFromEdit("99999999999999999999"), 10000000);
}

TEST_F(SettingsPagesTest, VisibleStandardBoxFollowsTheRulesAndResetsThem) {
  // The stored flag says own rules, but the values are those of standard play: 36 games, scoring
  // 2, no extra rule. The visible box is derived from the values and is therefore checked.
  TGameOptions o = DefaultGameOptions();
  o.StandardRules = false;
  o.OwnGameCount = o.MitRum = o.MitSpitze = o.GrandCounts20 = o.KontraRe = o.BockRamsch = false;
  o.GameCount = 36;
  o.Scoring = 2;
  o.PlayForMoney = true;  // plays no part
  GameOptions = o;
  ShowSettings(true);
  EXPECT_TRUE(Checked(DlgRules, R::StandardRules));

  glApp->SetBoolean(DlgRules, R::MitRum, true);
  // Changing an element does not update the derived box by itself; this call works it out again
  // from the pages.
  SyncStandardRules();
  EXPECT_FALSE(Checked(DlgRules, R::StandardRules));

  // Own rules with an own count: the reset goes back to 18 games.
  glApp->SetBoolean(DlgRules, R::Rounds36, false);
  // Own count 40 and another scoring: two more departures from the standard that the reset has to
  // undo, in the record as well as on the page.
  glApp->SetBoolean(DlgRules, R::RoundsOwn, true);
  glApp->SetCaption(DlgRules, R::OwnGameCount, "40");
  glApp->SetBoolean(DlgRules, R::ScoringTournament, false);
  glApp->SetBoolean(DlgRules, R::ScoringPlus, true);
  ResetRulesToStandard();
  SyncStandardRules();
  EXPECT_TRUE(Checked(DlgRules, R::StandardRules));
  EXPECT_FALSE(GameOptions.MitRum);
  EXPECT_FALSE(GameOptions.OwnGameCount);
  EXPECT_EQ(GameOptions.GameCount, 18);
  EXPECT_EQ(GameOptions.Scoring, 2);
  EXPECT_TRUE(Checked(DlgRules, R::Rounds18));
  EXPECT_TRUE(Checked(DlgRules, R::ScoringTournament));
}

TEST_F(SettingsPagesTest, OwnRuleElementsAreDisabledWithoutOwnRules) {
  // All these own rules are switched on in the record except for the flag, so the disabled
  // elements can only be due to StandardRules.
  GameOptions = UnusualRules();
  GameOptions.StandardRules = true;
  ShowSettings(true);
  for (int e : {R::RoundsOwn, R::OwnGameCount, R::MitRum, R::MitSpitze, R::Grand20, R::KontraRe,
                R::BockRamsch, R::KontraOptions, R::BockRamschOptions, R::ScoringStandard,
                R::ScoringPlus})
    EXPECT_FALSE(glApp->isEnabled(DlgRules, e)) << e;

  GameOptions.StandardRules = false;
  // The edit for the count depends on the own-count box and the money options on playing for
  // money. With both off they stay disabled although own rules are allowed.
  GameOptions.OwnGameCount = false;
  GameOptions.GameCount = 18;
  GameOptions.PlayForMoney = false;
  ShowSettings(false);
  EXPECT_TRUE(glApp->isEnabled(DlgRules, R::MitRum));
  EXPECT_TRUE(glApp->isEnabled(DlgRules, R::ScoringPlus));
  // An unchecked box keeps its own dependents disabled.
  EXPECT_FALSE(glApp->isEnabled(DlgRules, R::OwnGameCount));
  EXPECT_FALSE(glApp->isEnabled(DlgRules, R::MoneyOptions));
}

TEST_F(SettingsPagesTest, CardHighlightGivesLiftAndTint) {
  struct Case {
    int highlight;
    float liftZ, liftY;
    bool tint;
  };
  // Entries 2 and 4 lift by 0.3 in Z, 3 and 5 by 0.1 in Y, and 4 to 6 tint the card. Entry 5, for
  // example, gives Z 0, Y 0.1 and tint. Values left over from the case before would show, as each
  // case checks all three.
  const Case cases[] = {{1, 0, 0, false},   {2, 0.3f, 0, false}, {3, 0, 0.1f, false},
                        {4, 0.3f, 0, true}, {5, 0, 0.1f, true},  {6, 0, 0, true}};
  ShowSettings(true);
  for (const Case& c : cases) {
    glApp->SetTopIndex(DlgDisplay, DisplayElements::CardHighlight, c.highlight);
    ApplyDisplayPages();
    EXPECT_FLOAT_EQ(HoverLiftZ, c.liftZ) << c.highlight;
    EXPECT_FLOAT_EQ(HoverLiftY, c.liftY) << c.highlight;
    EXPECT_EQ(HoverTint, c.tint) << c.highlight;
  }
}

TEST_F(SettingsPagesTest, DeckPictureNamesTheSuitsAndGeometrySelectsTheCardBody) {
  ShowSettings(true);
  // Picture 2 brings the German suit names, where Herz keeps its name. Detail 1 selects card body
  // 4.
  glApp->SetTopIndex(DlgDisplay, DisplayElements::DeckPicture, 2);
  glApp->SetTopIndex(DlgGraphicsSound, GraphicsSoundElements::GeomDetail, 1);
  ApplyDisplayPages();
  namespace C = GameChoiceElements;
  EXPECT_EQ(glApp->ReadCaption(DlgGameChoice, C::Kreuz), "Eichel");
  EXPECT_EQ(glApp->ReadCaption(DlgGameChoice, C::Pik), "Blatt");
  EXPECT_EQ(glApp->ReadCaption(DlgGameChoice, C::Herz), "Herz");
  EXPECT_EQ(glApp->ReadCaption(DlgGameChoice, C::Karo), "Schelle");
  // The suit names exist twice, as captions of the game choice and in GameNames; both have to
  // change together.
  EXPECT_EQ(GameNames[1], "Eichel");
  EXPECT_EQ(CardBodyKind, 4);

  // The way back matters as well: picture 1 must write the French names again, and detail 2
  // selects body 1.
  glApp->SetTopIndex(DlgDisplay, DisplayElements::DeckPicture, 1);
  glApp->SetTopIndex(DlgGraphicsSound, GraphicsSoundElements::GeomDetail, 2);
  ApplyDisplayPages();
  EXPECT_EQ(glApp->ReadCaption(DlgGameChoice, C::Kreuz), "Kreuz");
  EXPECT_EQ(glApp->ReadCaption(DlgGameChoice, C::Karo), "Karo");
  EXPECT_EQ(CardBodyKind, 1);
}

TEST_F(SettingsPagesTest, SoundOffOpensNoDeviceAndTheSortBarWaitsForTheTable) {
  TDisplayOptions d = UnusualDisplay();
  // Asks for the sort bar, so that its absence in the menu is due to the game state and not to the
  // setting.
  d.SortButtons = 1;
  StoreDisplay(d);
  ShowSettings(true);
  ApplyDisplayPages();
  EXPECT_FALSE(DisplayOptions.SoundOn);
  EXPECT_FALSE(DisplayOptions.SoundOnCopy);
  EXPECT_EQ(SoundDevice, nullptr);
  EXPECT_FALSE(glApp->Dialog(DlgSortBar).Visible);  // main menu

  // The setting is the same as before; the change of state alone brings the bar up.
  GameState = gsTrickPlay;
  ApplyDisplayPages();
  EXPECT_TRUE(glApp->Dialog(DlgSortBar).Visible);
  glApp->SetTopIndex(DlgDisplay, DisplayElements::SortButtons, 2);
  ApplyDisplayPages();
  EXPECT_FALSE(glApp->Dialog(DlgSortBar).Visible);
}

TEST_F(SettingsPagesTest, SeatsGetTheirProfileAndHeadsFromThePages) {
  std::vector<std::pair<int, int>> loaded;
  int heads[4] = {0, 0, 0, 0};
  // The hooks replace the heads of the view by a plain array, indexed by seat with entry 0 unused,
  // and note each head that is requested as opponent and seat.
  SettingsPageCalls.HeadNo = [&](int s) { return heads[s]; };
  SettingsPageCalls.SetHeadNo = [&](int s, int no) { heads[s] = no; };
  SettingsPageCalls.LoadOpponentHead = [&](int no, int s) { loaded.emplace_back(no, s); };
  GameOptions = UnusualRules();
  ShowSettings(true);
  EXPECT_EQ(heads[1], 7);
  EXPECT_EQ(heads[3], 9);
  EXPECT_EQ(loaded, (std::vector<std::pair<int, int>>{{7, 1}, {8, 2}, {9, 3}}));

  // Acts as a choice made on the page: the record still holds opponent 8 until the pages are
  // stored.
  heads[2] = 15;
  glApp->SetTopIndex(DlgPlayers, PlayersElements::Strength2, 3);
  // A name at the edit's limit is stored whole.
  glApp->SetCaption(DlgPlayers, PlayersElements::Name1, "Neunzehn9");
  ApplySettings(true);
  EXPECT_EQ(GameOptions.Seats[2].OpponentNo, 15);
  EXPECT_EQ(GameOptions.Seats[1].Name, "Neunzehn9");
  // The expected profile is loaded separately. Seat 2 had strength 2, so equal values show that
  // the profile was exchanged along with the strength.
  TSeatSettings profi;
  LoadSeatProfile(3, profi);
  EXPECT_EQ(GameOptions.Seats[2].Strength, 3);
  EXPECT_EQ(GameOptions.Seats[2].reizen, profi.reizen);
  EXPECT_EQ(GameOptions.Seats[2].krafe, profi.krafe);
}

TEST_F(SettingsPagesTest, HeadButtonsStepThroughTheInstalledOpponents) {
  namespace fs = std::filesystem;
  // An opponent counts as installed when its numbered folder exists. The gap at 4 is deliberate.
  for (int no : {1, 2, 3, 5}) fs::create_directories(dir_ / "data/enemies" / std::to_string(no));
  std::vector<std::pair<int, int>> loaded;
  SettingsPageCalls.LoadOpponentHead = [&](int no, int s) { loaded.emplace_back(no, s); };
  namespace P = PlayersElements;
  struct Case {
    int head, from, element, to;
  };
  // Going forward from 3 asks for 4, which has no folder, and so starts again at 1 instead of
  // jumping to 5. Going back from 1 leads to 5, the highest folder. The third head's buttons are
  // the shared left and right elements plus 13.
  const Case cases[] = {
      {1, 1, P::Seat1Next, 2},
      {1, 2, P::Seat1Previous, 1},
      {2, 1, P::Seat2Previous, 5},  // wraps to the highest installed
      {2, 3, P::Seat2Next, 1},      // 4 is not installed
      {3, 3, NetSessionElements::HeadLeft + 13, 2},
      {3, 3, NetSessionElements::HeadRight + 13, 1},
  };
  for (const Case& c : cases) {
    PageHeadNo[c.head] = c.from;
    // A shifted, talking head beforehand: the step has to put both back, or the new head would
    // carry on the old one's movement.
    Heads[c.head].BaseX = 30;
    Heads[c.head].Talking = true;
    loaded.clear();
    StepOpponent(c.element);
    EXPECT_EQ(Heads[c.head].BaseX, 0);
    EXPECT_FALSE(Heads[c.head].Talking);
    EXPECT_EQ(PageHeadNo[c.head], c.to) << c.element << " from " << c.from;
    // One load for the one head that changed; the other two must not be loaded again.
    EXPECT_EQ(loaded, (std::vector<std::pair<int, int>>{{c.to, c.head}}));
  }
  // The choice reaches the seat when the pages are stored.
  PageHeadNo[1] = 5;
  ApplySettings(true);
  EXPECT_EQ(GameOptions.Seats[1].OpponentNo, 5);
  // Not a head button: nothing happens.
  loaded.clear();
  StepOpponent(P::Name1);
  EXPECT_TRUE(loaded.empty());
}

}  // namespace
