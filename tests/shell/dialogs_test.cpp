// The dialog catalogue: ids the implicit numbering could get wrong, with the
// network on and off, and the builder's check of every id.
#include "shell/dialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Supplies a fixed mode list of three entries and refuses every mode change, so that the catalogue
// can be built without a window or a real screen.
class OneMode : public TDisplayBackend {
public:
  std::vector<TDisplayModeInfo> EnumerateModes() override {
    return {{640, 480, 32}, {800, 600, 32}, {1024, 768, 16}};
  }
  bool ChangeMode(SDL_Window*, const TDisplayModeInfo&) override { return false; }
  void ResetMode() override {}
  bool ModeInForce() override { return false; }
  TWindowRect GetWindowRect(SDL_Window*) override { return {}; }
  void PlaceWindowTopmost(SDL_Window*, const TWindowRect&) override {}
  void ShowCursor(bool) override {}
  void Beep() override {}
};

// Builds the whole catalogue in one of its two variants. The backend is declared before the mode
// list because the list holds a pointer to it: members are created in this order and destroyed in
// reverse. The Dlg ids are globals set by the build, so they describe the catalogue built last.
struct Built {
  std::unique_ptr<TPLXApplication> app = std::make_unique<TPLXApplication>();
  OneMode backend;
  tFullScreen modes{&backend};
  explicit Built(bool network) { CreateShellDialogs(*app, network, &modes); }
  TPLXElement& El(int d, int e) { return app->Element(d, e); }
};

// Every part of a "HorList2" chooser follows it: left, right, scroller, text.
void ExpectChooser(TPLXApplication& app, int d, int e, int entries) {
  // The checks below report lines in this helper; the trace adds which chooser was being looked
  // at.
  SCOPED_TRACE("chooser " + std::to_string(e));
  const TPLXElement& c = app.Element(d, e);
  EXPECT_EQ(c.Kind, ekChooser);
  EXPECT_EQ(c.Caption, "HorList2");
  EXPECT_EQ(c.StringCount, entries);
  // A chooser takes five ids in a row, its own and these four, so the next element of the page can
  // start no earlier than e + 5.
  EXPECT_EQ(app.Element(d, e + 1).Caption, "Left");
  EXPECT_EQ(app.Element(d, e + 2).Caption, "Right");
  EXPECT_EQ(app.Element(d, e + 3).Kind, ekHScroller);
  EXPECT_EQ(app.Element(d, e + 4).Caption, "ListText");
  EXPECT_EQ(app.Element(d, e + 4).Parent, e);
}

// A list takes four ids, its own and those of the two buttons and the scroller. A table is laid
// out the same way and passes its own kind.
void ExpectList(TPLXApplication& app, int d, int e, std::uint8_t kind = ekListBox) {
  SCOPED_TRACE("list " + std::to_string(e));
  EXPECT_EQ(app.Element(d, e).Kind, kind);
  EXPECT_EQ(app.Element(d, e + 1).Caption, "Up");
  EXPECT_EQ(app.Element(d, e + 2).Caption, "Down");
  EXPECT_EQ(app.Element(d, e + 3).Kind, ekVScroller);
}

// The height is compared along with the caption, because the network entry moves some of the
// menu's buttons and not only their ids.
void ExpectButton(TPLXApplication& app, int d, int e, const std::string& caption, int y) {
  SCOPED_TRACE(caption);
  const TPLXElement& b = app.Element(d, e);
  EXPECT_EQ(b.Kind, ekButton);
  EXPECT_EQ(b.Caption, caption);
  EXPECT_EQ(b.Y, y);
}

TEST(DialogCatalogue, DialogsInCreationOrderAfterTheErrorDialog) {
  // The variant without the network is built first, so its zero ids are checked before the second
  // build fills them in.
  for (bool network : {false, true}) {
    SCOPED_TRACE(network ? "network" : "no network");
    Built b(network);
    EXPECT_EQ(b.app->ErrDialog, 1);
    // Literal numbers on purpose: the ids come from the order of creation, and a dialog added or
    // moved in between shifts all that follow.
    EXPECT_EQ(DlgLoading, 2);
    EXPECT_EQ(DlgMessage, 4);
    EXPECT_EQ(DlgScoreSheet, 8);
    EXPECT_EQ(DlgHandSlots, 9);
    EXPECT_EQ(DlgMainMenu, 29);
    EXPECT_EQ(DlgHighscore, 30);
    if (network) {
      // The network dialogs take the ids 31 to 33 and push the first seat info from 31 to 34.
      EXPECT_EQ(DlgNetPlayers, 31);
      EXPECT_EQ(DlgNetSession, 33);
      EXPECT_EQ(DlgSeatInfo[1], 34);
    } else {
      // Zero stands for a dialog that this variant does not have; real ids start at 1.
      EXPECT_EQ(DlgNetPlayers, 0);
      EXPECT_EQ(DlgNetDriver, 0);
      EXPECT_EQ(DlgNetSession, 0);
      EXPECT_EQ(DlgSeatInfo[1], 31);
    }
    // Seat 3's info is the last dialog created, with or without the network.
    EXPECT_EQ(DlgSeatInfo[3], b.app->diags.Count);

    // Every dialog is hidden but the corner bar and the main menu.
    for (int d = 2; d <= b.app->diags.Count; ++d)
      EXPECT_EQ(b.app->Dialog(d).Visible, d == DlgCornerBar || d == DlgMainMenu) << d;
    EXPECT_EQ(b.app->active, DlgMainMenu);
    EXPECT_EQ(b.app->lastactiveparent, DlgMainMenu);
  }
}

TEST(DialogCatalogue, MainMenuWithAndWithoutNetwork) {
  {
    // Each variant lives in a block of its own, so the second build begins after the first
    // application is gone.
    Built b(false);
    namespace E = MainMenuElements;
    EXPECT_EQ(MainMenuShift, 0);
    EXPECT_EQ(b.app->Dialog(DlgMainMenu).ElementCount, 7);
    ExpectButton(*b.app, DlgMainMenu, E::LoadGame, "Spiel laden", 100);
    ExpectButton(*b.app, DlgMainMenu, E::HelpInfo, "Hilfe/Info", 250);
    ExpectButton(*b.app, DlgMainMenu, E::End, "Ende", 350);
  }
  {
    Built b(true);
    namespace E = MainMenuElements;
    // The network button takes the place of the first entry, so the ids after it are one higher
    // and must be used with the shift. The offset of 50 moves "Spiel laden" from 100 to 150 and
    // "Hilfe/Info" from 250 to 300.
    const int s = MainMenuShift;
    EXPECT_EQ(s, 1);
    EXPECT_EQ(MainMenuShiftY, 50);
    EXPECT_EQ(b.app->Dialog(DlgMainMenu).ElementCount, 8);
    ExpectButton(*b.app, DlgMainMenu, E::Network, "Netzwerkspiel", 100);
    ExpectButton(*b.app, DlgMainMenu, E::LoadGame + s, "Spiel laden", 150);
    ExpectButton(*b.app, DlgMainMenu, E::HelpInfo + s, "Hilfe/Info", 300);
    // "Ende" gets the shifted id but keeps its height of 350.
    ExpectButton(*b.app, DlgMainMenu, E::End + s, "Ende", 350);
    ExpectButton(*b.app, DlgNetPlayers, NetStartButton, "Spiel starten", 450);
    ExpectList(*b.app, DlgNetDriver, NetDriverList);
    ExpectList(*b.app, DlgNetSession, NetSessionList);
    EXPECT_EQ(b.El(DlgNetSession, NetSessionNameEdit).VisibleRows, 15);
    EXPECT_EQ(b.app->Dialog(DlgNetSession).ElementCount, 16);
  }
}

TEST(DialogCatalogue, RulesPageKeepsTheHiddenRulesetPair) {
  Built b(false);
  namespace E = RulesElements;
  const int d = DlgRules;
  // The three elements are hidden but still built: they hold their ids, and RulesetOwn still
  // serves as the parent that switches a large part of the page.
  for (int e : {E::RulesetHeading, E::RulesetStandard, E::RulesetOwn})
    EXPECT_FALSE(b.El(d, e).Visible) << e;
  EXPECT_EQ(b.El(d, E::RulesetGroup).Kind, ekGroup);
  EXPECT_EQ(b.El(d, E::RulesetStandard).Parent, E::RulesetGroup);

  const TPLXElement& standard = b.El(d, E::StandardRules);
  EXPECT_EQ(standard.Kind, ekCheckBox);
  EXPECT_EQ(standard.Caption, "DSkV`99");
  EXPECT_TRUE(standard.Visible);
  // The total counts hidden elements too, and so notices one that was added or dropped without a
  // check of its own.
  EXPECT_EQ(b.app->Dialog(d).ElementCount, 37);

  // The number edit of the own game count, enabled by its box.
  const TPLXElement& games = b.El(d, E::OwnGameCount);
  EXPECT_EQ(games.Kind, ekEdit);
  EXPECT_EQ(games.InputType, 1);
  EXPECT_EQ(games.VisibleRows, 3);
  EXPECT_EQ(games.Parent, E::RoundsOwn);
  EXPECT_EQ(b.El(d, E::RoundsOwn).Parent, E::RoundsGroup);

  // "Eigene" enables the own game count, the other rules and the scoring.
  b.app->SetBoolean(d, E::RulesetOwn, true);
  // Unticked on purpose: the box then has a child that must stay disabled when everything above it
  // is enabled again.
  b.app->SetBoolean(d, E::KontraRe, false);
  b.app->AbleChilds(d, E::RulesetOwn, false);
  // Disabling goes down through all levels: KontraOptions hangs below KontraRe and is switched off
  // with it, although only the top element was named.
  for (int e : {E::RoundsOwn, E::MitRum, E::BockRamsch, E::KontraRe, E::KontraOptions,
                E::ScoringStandard, E::ScoringHeading})
    EXPECT_FALSE(b.El(d, e).Enabled) << e;
  // Enabling also goes down, but stops at a box that is not ticked: KontraRe itself comes back,
  // its options do not.
  b.app->AbleChilds(d, E::RulesetOwn, true);
  EXPECT_TRUE(b.El(d, E::ScoringPlus).Enabled);
  EXPECT_TRUE(b.El(d, E::KontraRe).Enabled);
  EXPECT_FALSE(b.El(d, E::KontraOptions).Enabled);  // its box is unticked
}

TEST(DialogCatalogue, DisplayPageChoosersAndTheirLabels) {
  Built b(false);
  namespace E = DisplayElements;
  const int d = DlgDisplay;
  // A label is an element of its own beside the five ids of its chooser, so each row names both
  // ids. Mixed-up ids would show as a wrong caption.
  struct Row { int chooser, entries, label; const char* caption; };
  const Row rows[] = {
      {E::CardShowTime, 5, E::CardShowTimeLabel, "Karten Anzeigedauer"},
      {E::BidSpeed, 5, E::BidSpeedLabel, "Reizen Geschwindigkeit"},
      {E::AnimationSpeed, 5, E::AnimationSpeedLabel, "Animationen Geschwindigkeit"},
      {E::Animations, 3, E::AnimationsLabel, "Animationen"},
      {E::CardHighlight, 6, E::CardHighlightLabel, "Karte hervorheben"},
      {E::CardLayout, 2, E::CardLayoutLabel, "Kartenanordnung"},
      {E::Table, 4, E::TableLabel, "Tisch"},
      {E::CardBack, 3, E::CardBackLabel, "Rückseite"},
      {E::Dealing, 3, E::DealingLabel, "Geben"},
      {E::DeckPicture, 2, E::DeckPictureLabel, "Bild"},
      {E::SortButtons, 2, E::SortButtonsLabel, "Sortierbuttons"},
  };
  for (const Row& r : rows) {
    // The number of entries is checked with the chooser's parts, since a lost entry would shift
    // the meaning of every position behind it.
    ExpectChooser(*b.app, d, r.chooser, r.entries);
    EXPECT_EQ(b.El(d, r.label).Caption, r.caption);
  }
  EXPECT_EQ(b.El(d, E::Preview).Kind, ekPaintBox);
  EXPECT_EQ(b.El(d, E::Preview).Caption, "VorschauFeld");
  // Strings counts from 1, so this is the first of the two layouts.
  EXPECT_EQ(b.El(d, E::CardLayout).Strings[1], "Bogenförmig");
  EXPECT_EQ(b.app->Dialog(d).ElementCount, 69);
}

TEST(DialogCatalogue, GraphicsAndSoundPage) {
  Built b(false);
  namespace E = GraphicsSoundElements;
  const int d = DlgGraphicsSound;
  // The two lists and six choosers are checked with all their parts, which shows that none of them
  // reaches into the ids of the next.
  ExpectList(*b.app, d, E::FullScreenModes);
  ExpectList(*b.app, d, E::WindowSizes);
  ExpectChooser(*b.app, d, E::TextureDetail, 3);
  ExpectChooser(*b.app, d, E::Filter, 4);
  ExpectChooser(*b.app, d, E::GeomDetail, 5);
  ExpectChooser(*b.app, d, E::Sound, 6);
  ExpectChooser(*b.app, d, E::SoundTexts, 3);
  ExpectChooser(*b.app, d, E::Music, 8);
  EXPECT_EQ(b.El(d, E::MusicLabel).Caption, "Musik");
  EXPECT_EQ(b.app->Dialog(d).ElementCount, 51);

  // The window-size list always has six rows; the mode list one per mode.
  const TPLXElement& sizes = b.El(d, E::WindowSizes);
  // Asserted rather than expected, because the rows are indexed right after.
  ASSERT_EQ(sizes.StringCount, 6);
  EXPECT_EQ(sizes.Strings[1], "320 x 240");
  EXPECT_EQ(sizes.Strings[6], "1024 x 768");
  const TPLXElement& modes = b.El(d, E::FullScreenModes);
  // Compared with the mode list's own count and not with the backend's three, so the test does not
  // fix which modes the list keeps. At least one must be there for the row read below.
  ASSERT_EQ(modes.StringCount, b.modes.ModeCount);
  ASSERT_GE(modes.StringCount, 1);
  EXPECT_EQ(modes.Strings[1], "640 x 480 x 32");

  // The parents make each list follow its own choice: the mode list belongs to full screen, the
  // size list to the window.
  EXPECT_EQ(b.El(d, E::FullScreenModes).Parent, E::FullScreen);
  EXPECT_EQ(b.El(d, E::WindowSizes).Parent, E::Window);
  EXPECT_EQ(b.El(d, E::Window).Parent, E::ModeGroup);
  EXPECT_FALSE(b.El(d, E::ApplyNow).Enabled);
  EXPECT_EQ(b.El(d, E::ApplyNow).Width, 230);

  // Without a mode list the page still builds, with no mode rows.
  TPLXApplication app;
  CreateShellDialogs(app, false, nullptr);
  EXPECT_EQ(app.Element(DlgGraphicsSound, E::FullScreenModes).StringCount, 0);
}

TEST(DialogCatalogue, ScoreSheetSaveDialogAndHandSlots) {
  Built b(false);
  {
    namespace E = ScoreSheetElements;
    const int d = DlgScoreSheet;
    ExpectButton(*b.app, d, E::Weiter, "Weiter", 490);
    // The score table uses the same four ids as a list box but has its own kind and six columns.
    ExpectList(*b.app, d, E::Table, ekTable);
    EXPECT_EQ(b.El(d, E::Table).Columns, 6);
    EXPECT_EQ(b.El(d, E::SpecialGamesLabel).Caption, "Sonderspiele:");
    EXPECT_EQ(b.El(d, E::SpecialGames).X, 380);
    EXPECT_EQ(b.El(d, E::RemainingLabel).Caption, "Restspiele:");
    EXPECT_EQ(b.El(d, E::HeadSeat3).Caption, "Spieler3");
    EXPECT_EQ(b.El(d, E::HeadRemark).Caption, "Bemerkung");
    // The count includes the table's buttons and scroller as well as the labels around it.
    EXPECT_EQ(b.app->Dialog(d).ElementCount, 18);
  }
  {
    namespace E = SaveLoadElements;
    const int d = DlgSaveLoad;
    EXPECT_EQ(b.El(d, E::Title).Kind, ekLabel);
    ExpectButton(*b.app, d, E::Delete, "Löschen", 240);
    ExpectButton(*b.app, d, E::Cancel, "Abbrechen", 350);
    ExpectList(*b.app, d, E::Files);
    EXPECT_EQ(b.El(d, E::NameEdit).Kind, ekEdit);
    EXPECT_EQ(b.El(d, E::NameEdit).VisibleRows, 17);
    EXPECT_EQ(b.El(d, E::NameLabel).Caption, "Name");
  }
  {
    const TPLXDialog& slots = b.app->Dialog(DlgHandSlots);
    // The hand's slots lie over the table during play and must not shut out the other dialogs.
    EXPECT_FALSE(slots.Exclusive);
    EXPECT_EQ(slots.Caption, "#");
    EXPECT_EQ(slots.ElementCount, 17);
    // The slots stand 10 units apart: the first at 10, the fourteenth at 140, and the element
    // behind the last slot at 150.
    EXPECT_EQ(b.El(DlgHandSlots, HandSlotElement(1)).X, 10);
    EXPECT_EQ(b.El(DlgHandSlots, HandSlotElement(14)).X, 140);
    EXPECT_EQ(b.El(DlgHandSlots, HandSlotElements::NoCardAfter).X, 150);
  }
  // The minimize button is recognised by its subkind, so that is checked and not only its id.
  EXPECT_EQ(b.El(DlgCornerBar, CornerBarMinimize).SubKind, skMinimize);
  EXPECT_EQ(b.El(DlgCornerBar, CornerBarElements::Size).Y, 577);
}

TEST(DialogCatalogue, PlayersAndBockRamschPages) {
  Built b(false);
  {
    namespace E = PlayersElements;
    const int d = DlgPlayers;
    // Two strengths are checked, the first and the last, each with its three entries.
    ExpectChooser(*b.app, d, E::Strength1, 3);
    ExpectChooser(*b.app, d, E::Strength3, 3);
    EXPECT_EQ(b.El(d, E::Name3).VisibleRows, 9);
    EXPECT_EQ(b.app->Dialog(d).ElementCount, 33);
    // "Spielhilfen an" switches the hints and the hints' strength, not the
    // opponents' strengths.
    b.app->AbleChilds(d, E::HintsOn, false);
    for (int e : {E::CardsVisible, E::SuggestGame, E::HintStrengthLabel, E::Strength3})
      EXPECT_FALSE(b.El(d, e).Enabled) << e;
    // Strength3 was switched off with the hints above; seat 2's strength belongs to an opponent
    // and has to stay usable.
    EXPECT_TRUE(b.El(d, E::Strength2).Enabled);
  }
  {
    namespace E = BockRamschElements;
    const int d = DlgBockRamsch;
    ExpectChooser(*b.app, d, E::BockRounds, 5);
    ExpectChooser(*b.app, d, E::RamschRounds, 5);
    EXPECT_EQ(b.El(d, E::RamschIfNoBid).Caption, "Ramsch, wenn keiner reizt");
    // The parent decides which elements are switched together, so it is checked apart from the
    // position.
    EXPECT_EQ(b.El(d, E::SkatToLastTrick).Parent, E::SkatGroup);
    b.app->AbleChilds(d, E::TriggerGroup, false);
    // Switching the group reaches only elements that name it as their parent, directly or through
    // others. Lying close to it on the page is not enough.
    EXPECT_FALSE(b.El(d, E::AtSeriesEnd).Enabled);
    EXPECT_TRUE(b.El(d, E::OnKontraLost).Enabled);  // not one of the group's
    EXPECT_EQ(b.app->Dialog(d).ElementCount, 34);
  }
}

TEST(DialogCatalogue, BuilderRefusesAnIdThatDrifted) {
  TPLXApplication app;
  // Each table is a copy, so the change below does not reach the catalogue that other tests build
  // from.
  for (TDialogTable d : DialogCatalogue(false)) {
    if (d.Name != "DlgDisplay") continue;
    // A label listed after a chooser as if the chooser took three ids.
    d.Elements[2].Id -= 1;
    // The builder compares the id written in the table with the one the element really gets, and
    // raises when they differ. Without that, every later id on the page would point at a
    // neighbour.
    EXPECT_THROW(BuildCatalogDialog(app, d, nullptr, {}), EDialogCatalogError);
  }
}

TEST(DialogCatalogue, EventsAndPaintCallsAreHooked) {
  TPLXApplication app;
  int clicks = 0, heads = 0;
  TDialogEvents ev;
  // Only these two events are given, so the counters show exactly which elements were connected to
  // them.
  ev.Click = [&](int, int) { ++clicks; };
  ev.HeadPreview = [&](int, int, int, int) { ++heads; };
  CreateShellDialogs(app, true, nullptr, ev);
  // Building the dialogs and hooking the element events are two steps, and both receive the same
  // set of events.
  HookElementEvents(app, ev);
  app.onElementClick(DlgMainMenu, 2);
  EXPECT_EQ(clicks, 1);
  // The casts give every pair two plain ints, which is what Element and the paint call take,
  // whatever type the id constants have.
  for (auto [d, e] : {std::pair{DlgPlayers, int(PlayersElements::Preview1)},
                      {DlgPlayers, int(PlayersElements::Preview2)},
                      {DlgNetSession, int(NetHeadPreview)}})
    app.Element(d, e).PaintCall(d, e, 0, 0);
  // Each of the three boxes painted once and reached the same handler.
  EXPECT_EQ(heads, 3);
  // An empty paint call converts to false. These two boxes have none, since the events given here
  // hold no handler for them.
  EXPECT_FALSE(app.Element(DlgPlayers, PlayersElements::Preview3).PaintCall);
  EXPECT_FALSE(app.Element(DlgDisplay, DisplayElements::Preview).PaintCall);
}

TEST(WindowSizes, SixSizesEntryZeroEmpty) {
  TPLXApplication app;
  // The sizes are filled while the dialogs are built, so the build has to come before the table is
  // read.
  CreateShellDialogs(app, false, nullptr);
  ASSERT_EQ(WindowSizes.Count, 6);
  // Entry 0 exists but is empty, so that entry k matches row k of the list on the graphics page,
  // which counts from 1.
  EXPECT_EQ(WindowSizes[0].Width, 0);
  EXPECT_EQ(WindowSizes[FallbackWindowSize].Width, 640);
  EXPECT_EQ(WindowSizes[FallbackWindowSize].Height, 480);
  EXPECT_EQ(WindowSizes[5].Width, 800);
  // One past the last entry raises instead of reading beyond the table.
  EXPECT_THROW(WindowSizes[7], ERangeError);
  WindowSizes.Clear();
  EXPECT_EQ(WindowSizes.Count, 0);
  // The bound follows the current count: entry 1 was valid before the clearing and raises after
  // it.
  EXPECT_THROW(WindowSizes[1], ERangeError);
}

}  // namespace
