// The dialog catalogue as tables, one per dialog, and the builder that
// creates them through the toolkit and checks every id it is handed.
#include "shell/dialogs.h"

#include <cstdio>

#include "shell/options.h"
#include "shell/settingspages.h"

// Turns tables of positions, captions and expected ids into live toolkit dialogs at start-up.
// BuildDialogs runs the whole sequence: CreateShellDialogs fills WindowSizes, asks DialogCatalogue
// for the tables and passes them one by one to BuildCatalogDialog, and only then are the element
// events hooked up. Each table carries a pointer to its Dlg variable, and the builder writes the
// toolkit's dialog id there, so 0 means the dialog has not been created. Row order matters as much
// as row content, because an element whose id differs from the one in its row stops the build with
// an exception.
int DlgLoading = 0;
int DlgNotice = 0;
int DlgMessage = 0;
int DlgYesNo = 0;
int DlgGameChoice = 0;
int DlgAnnounce = 0;
int DlgScoreSheet = 0;
int DlgHandSlots = 0;
int DlgSortBar = 0;
int DlgCornerBar = 0;
int DlgGameMenu = 0;
int DlgHelpInfo = 0;
int DlgTutorialMenu = 0;
int DlgCredits = 0;
int DlgRules = 0;
int DlgKontra = 0;
int DlgBockRamsch = 0;
int DlgMoney = 0;
int DlgDisplay = 0;
int DlgGraphicsSound = 0;
int DlgPlayers = 0;
int DlgDiscardBar = 0;
int DlgQuestionBar = 0;
int DlgTutorialBar = 0;
int DlgTutorialText = 0;
int DlgSettings = 0;
int DlgSaveLoad = 0;
int DlgMainMenu = 0;
int DlgHighscore = 0;
int DlgNetPlayers = 0;
int DlgNetDriver = 0;
int DlgNetSession = 0;
// Indexed by seat number, 1 to 3, with no entry 0.
CheckedArray<int, 1, 3> DlgSeatInfo;
// Added to the ids of the main menu entries from LoadGame onwards: 1 when the network entry is
// present, otherwise 0. Code that compares a main menu id with a MainMenuElements value has to
// allow for it.
int MainMenuShift = 0;
// The matching shift in y, 50 or 0. It applies to the entries between the network button and
// "Ende", which stays at 350.
int MainMenuShiftY = 0;

// Holds the sizes offered for window mode and the source of the rows in the window size list.
// CreateShellDialogs refills it before any dialog is built.
TResObject WindowSizes;

// The project has one home page; the rules page and both logos lead there.
const char* const RulesPageAddress = "https://skat.example/skatordnung";
const char* const PublisherPageAddress = "https://skat.example/";
const char* const MakerPageAddress = "https://skat.example/";

// --- Window sizes ------------------------------------------------------------------

TWindowSize MakeSize(int width, int height) { return TWindowSize{width, height}; }

// Count is the index of the last entry, not the number of entries stored. After Clear the vector
// holds one blank, so the first Add makes its size 2 and Count 1, and the new size is found at
// index 1.
void TResObject::Add(const TWindowSize& size) {
  entries_.push_back(size);
  Count = static_cast<int>(entries_.size()) - 1;
}

// Leaves one blank entry at index 0 so that real sizes start at 1. With Count at 0, a loop from 1
// to Count does nothing.
void TResObject::Clear() {
  entries_.assign(1, TWindowSize{});
  Count = 0;
}

// Accepts 0 to Count. Index 0 passes the check but yields the blank placeholder, so callers that
// want a real size start at 1. The range check comes before the cast, which would otherwise turn a
// negative index into a huge one.
const TWindowSize& TResObject::operator[](int i) const {
  if (i < 0 || i > Count) RaiseRangeError(i, 0, Count);
  return entries_[static_cast<std::size_t>(i)];
}

namespace {

// Clearing first keeps a second call from doubling the list. Afterwards Count is 6 and the indices
// run from 1 for 320 x 240 to 6 for 1024 x 768. The order here is also the row order of the list
// on the graphics page, so a new size in the middle renumbers those after it.
void MakeWindowSizes() {
  WindowSizes.Clear();
  WindowSizes.Add(MakeSize(320, 240));
  WindowSizes.Add(MakeSize(400, 300));
  WindowSizes.Add(MakeSize(512, 384));
  WindowSizes.Add(MakeSize(640, 480));
  WindowSizes.Add(MakeSize(800, 600));
  WindowSizes.Add(MakeSize(1024, 768));
}

// --- Table rows ----------------------------------------------------------------------
// Each helper is one kind of element with the toolkit's arguments for it.

using Strings = std::vector<std::string>;

// The id in a row is an expectation, not a request: the toolkit hands out the real number and
// BuildCatalogDialog compares the two. This holds for all the row helpers. A width or height left
// at -1 is passed on to the toolkit as it is, and depth travels in Param.
TElementRow Button(int id, int x, int y, const std::string& caption, int w = -1, int h = -1,
                    float depth = 0) {
  TElementRow e;
  e.Id = id; e.Kind = ekButton; e.X = x; e.Y = y; e.Caption = caption;
  e.Width = w; e.Height = h; e.Param = depth;
  return e;
}

// width: characters per line.
TElementRow Label(int id, int x, int y, const std::string& caption, int width = -1) {
  TElementRow e;
  e.Id = id; e.Kind = ekLabel; e.X = x; e.Y = y; e.Caption = caption; e.Width = width;
  return e;
}

TElementRow Check(int id, int x, int y, const std::string& caption) {
  TElementRow e;
  e.Id = id; e.Kind = ekCheckBox; e.X = x; e.Y = y; e.Caption = caption;
  return e;
}

// A group has no position or size of its own in the row. What belongs to it is stated separately
// through Children or Babies, but it still takes an id in the sequence.
TElementRow Group(int id, const std::string& caption) {
  TElementRow e;
  e.Id = id; e.Kind = ekGroup; e.Caption = caption;
  return e;
}

// A source other than None makes the builder fill the list from WindowSizes or the display modes.
// With None the list starts empty unless the caller sets Strings on the returned row, as
// CreditsTable does.
TElementRow List(int id, int x, int y, const std::string& caption, int w, int h,
                  TListSource source = TListSource::None) {
  TElementRow e;
  e.Id = id; e.Kind = ekListBox; e.X = x; e.Y = y; e.Caption = caption;
  e.Width = w; e.Height = h; e.Source = source;
  return e;
}

// The entries are taken by value and moved into the row, so a caller may pass a temporary list or
// a shared one such as RoundChoices, which is copied and stays intact.
TElementRow Chooser(int id, int x, int y, int w, int h, Strings entries) {
  TElementRow e;
  e.Id = id; e.Kind = ekChooser; e.X = x; e.Y = y; e.Caption = "HorList2";
  e.Width = w; e.Height = h; e.Strings = std::move(entries);
  return e;
}

// inputType 0 text, 1 a whole number of at least 1.
TElementRow Edit(int id, int x, int y, const std::string& caption, int w, int inputType,
                  int maxLength) {
  TElementRow e;
  e.Id = id; e.Kind = ekEdit; e.X = x; e.Y = y; e.Caption = caption;
  // An edit field has no height of its own in the row: Height carries the input type and Param the
  // maximum length. The own game count on the rules page uses type 1 and length 3, so it takes
  // whole numbers from 1 to 999.
  e.Width = w; e.Height = inputType; e.Param = static_cast<float>(maxLength);
  return e;
}

TElementRow Image(int id, int x, int y, const std::string& caption, int w, int h, float depth) {
  TElementRow e;
  e.Id = id; e.Kind = ekImage; e.X = x; e.Y = y; e.Caption = caption;
  e.Width = w; e.Height = h; e.Param = depth;
  return e;
}

// A window control of the corner bar.
TElementRow Control(int id, int x, int y, std::uint8_t subkind) {
  // Maker sends this row through CreateSpecialObject instead of CreateCustomObject, and only that
  // call receives SubKind. Without it the control would be created as an ordinary image.
  TElementRow e;
  e.Id = id; e.Kind = ekImage; e.X = x; e.Y = y; e.Width = 0; e.Height = 0;
  e.Maker = TElementMaker::Special; e.SubKind = subkind;
  return e;
}

// The row stores only a role. The builder replaces it with the matching callback from
// TDialogEvents, which keeps the tables free of function pointers. Role None gets no paint call at
// build time.
TElementRow PaintBox(int id, int x, int y, const std::string& caption, TPaintRole paint) {
  TElementRow e;
  e.Id = id; e.Kind = ekPaintBox; e.X = x; e.Y = y; e.Caption = caption; e.Paint = paint;
  return e;
}

// Children of a radio group, or of a box that enables them.
std::vector<TElementLink> Children(int parent, std::initializer_list<int> children) {
  std::vector<TElementLink> v;
  // The false flag makes the builder use AddChild. Links keep the order of the list, and both ends
  // are element ids of the same dialog.
  for (int c : children) v.push_back({parent, c, false});
  return v;
}

std::vector<TElementLink> Babies(int parent, std::initializer_list<int> children) {
  std::vector<TElementLink> v;
  // The same as Children except for the true flag, which selects AddBaby. The toolkit treats the
  // two relations through separate calls, so swapping one helper for the other changes the
  // behaviour of the dialog.
  for (int c : children) v.push_back({parent, c, true});
  return v;
}

// Puts the parts one after another without sorting or removing duplicates, so the builder
// registers links in the order in which they are written in the table.
std::vector<TElementLink> Join(std::initializer_list<std::vector<TElementLink>> parts) {
  std::vector<TElementLink> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// The pointer in var is kept in the table and written through later, so it must be non-null and
// outlive the table. The Dlg globals passed here meet both conditions.
TDialogTable Dialog(int* var, const std::string& name, int x, int y, int w, int h, bool exclusive,
                   const std::string& caption, std::vector<TElementRow> elements,
                   std::vector<TElementLink> links = {}) {
  TDialogTable d;
  d.IdVar = var; d.Name = name; d.X = x; d.Y = y; d.Width = w; d.Height = h;
  d.Exclusive = exclusive; d.Caption = caption;
  d.Elements = std::move(elements);
  d.Links = std::move(links);
  return d;
}

// A menu of the main menu's shape: 280 x 410 at 260, 80.
TDialogTable Menu(int* var, const std::string& name, const std::string& caption,
                 std::vector<TElementRow> elements) {
  return Dialog(var, name, 260, 80, 280, 410, true, caption, std::move(elements));
}

// A settings page: 700 x 500 at 50, 50, element 2 its "Zurück".
TDialogTable Page(int* var, const std::string& name, const std::string& caption,
                 std::vector<TElementRow> elements, std::vector<TElementLink> links = {}) {
  // Goes in front of the caller's rows because the back button has to be created first to receive
  // its id. The page's own rows therefore start one id later, and a page table must not list a
  // back button itself.
  elements.insert(elements.begin(), Button(PageBack, 260, 450, "Zurück"));
  return Dialog(var, name, 50, 50, 700, 500, true, caption, std::move(elements),
                std::move(links));
}

// --- The tables -------------------------------------------------------------------

TDialogTable LoadingTable() {
  namespace E = LoadingElements;
  // There is no button in this dialog, so nothing in it can be clicked to dismiss it; the code
  // that shows it also has to take it down. The leading blanks in the caption push the word
  // towards the middle.
  return Dialog(&DlgLoading, "DlgLoading", 200, 250, 400, 130, true, "",
                {Label(E::Text, 20, 45, "         Laden...", 30)});
}

TDialogTable NoticeTable() {
  namespace E = NoticeElements;
  // The text is blank until the dialog is used. Compared with DlgMessage there is more height
  // between text and button, from 45 to 90 instead of 36 to 60, which leaves room for a longer
  // notice at 30 characters per line.
  return Dialog(&DlgNotice, "DlgNotice", 200, 300, 400, 130, true, "Nachricht",
                {Label(E::Text, 20, 45, "", 30), Button(E::Ok, 155, 90, " Ok", 80, 32)});
}

TDialogTable MessageTable() {
  namespace E = MessageElements;
  return Dialog(&DlgMessage, "DlgMessage", 200, 300, 400, 100, true, "Nachricht",
                {Label(E::Text, 20, 36, "", 30), Button(E::Ok, 155, 60, " Ok", 100, 32)});
}

TDialogTable YesNoTable() {
  namespace E = YesNoElements;
  return Dialog(&DlgYesNo, "DlgYesNo", 200, 300, 400, 100, true, "Nachricht",
                {Label(E::Text, 20, 36, "", 30), Button(E::Yes, 90, 60, " Ja", 100, 32),
                 Button(E::No, 220, 60, " Nein", 100, 32)});
}

TDialogTable GameChoiceTable() {
  namespace E = GameChoiceElements;
  // The buttons are 32 high and sit 35 apart, from 90 to 300, leaving a gap of 3 between them.
  // Another game would need a further 35 in the dialog height as well as a place in the id order.
  return Dialog(&DlgGameChoice, "DlgGameChoice", 260, 60, 280, 365, true, "Spielauswahl",
                {Label(E::Label, 30, 35, ""),
                 Button(E::KeinSpiel, 60, 90, "Kein Spiel", 160, 32),
                 Button(E::Kreuz, 60, 125, "Kreuz", 160, 32),
                 Button(E::Pik, 60, 160, "Pik", 160, 32),
                 Button(E::Herz, 60, 195, "Herz", 160, 32),
                 Button(E::Karo, 60, 230, "Karo", 160, 32),
                 Button(E::Grand, 60, 265, "Grand", 160, 32),
                 Button(E::Null, 60, 300, "Null", 160, 32)});
}

TDialogTable AnnounceTable() {
  namespace E = AnnounceElements;
  return Dialog(&DlgAnnounce, "DlgAnnounce", 260, 120, 280, 235, true, "Ansage",
                {Label(E::Label, 45, 15, ""),
                 Button(E::Nothing, 30, 60, "Nichts ansagen", 220, 32),
                 Button(E::Schneider, 30, 95, "Schneider ansagen", 220, 32),
                 Button(E::Schwarz, 30, 130, "Schwarz ansagen", 220, 32),
                 Button(E::Offen, 30, 165, "Offen spielen", 220, 32)});
}

TDialogTable ScoreSheetTable() {
  namespace E = ScoreSheetElements;
  // The table is the one element kind here without a row helper, so its fields are set by hand. It
  // must stay fourth in the list below, since its position there decides which id it receives.
  TElementRow table;
  table.Id = E::Table; table.Kind = ekTable; table.X = 15; table.Y = 190;
  table.Width = 645; table.Height = 260;
  // The column headings are labels of their own at y 160, just above the table at 190. Moving the
  // table means moving the six headings with it.
  return Dialog(&DlgScoreSheet, "DlgScoreSheet", 50, 30, 700, 540, true, "Auswertung",
                {Button(E::Weiter, 280, 490, "Weiter"),
                 Label(E::ResultLine, 10, 30, ""),
                 Label(E::ValueLine, 10, 95, ""),
                 table,
                 Label(E::SpecialGamesLabel, 210, 450, "Sonderspiele:"),
                 Label(E::SpecialGames, 380, 450, " "),
                 Label(E::RemainingLabel, 10, 450, "Restspiele:"),
                 Label(E::Remaining, 150, 450, " "),
                 Label(E::HeadRound, 0, 160, "Runde"),
                 Label(E::HeadSeat1, 70, 160, "Spieler1"),
                 Label(E::HeadSeat2, 190, 160, "Spieler2"),
                 Label(E::HeadSeat3, 310, 160, "Spieler3"),
                 Label(E::HeadPoints, 420, 160, " Punkte"),
                 Label(E::HeadRemark, 510, 160, "Bemerkung")});
}

TDialogTable HandSlotsTable() {
  namespace E = HandSlotElements;
  std::vector<TElementRow> slots;
  // Creates one button per id from NoCardBefore to NoCardAfter, both included. Each is 10 wide and
  // placed at ten times its distance from the first, giving x = 0, 10, 20 and so on without gaps.
  // The enumerators between the two ends must be consecutive, because the loop variable is also
  // the expected id.
  for (int e = E::NoCardBefore; e <= E::NoCardAfter; ++e)
    slots.push_back(Button(e, (e - E::NoCardBefore) * 10, 0, "#", 10, 10, 0.02f));
  return Dialog(&DlgHandSlots, "DlgHandSlots", 0, 0, 200, 20, false, "#", std::move(slots));
}

TDialogTable SortBarTable() {
  std::vector<TElementRow> buttons;
  // Relies on consecutive ids from Kreuz to Grand. The x position comes from the id itself: id 2
  // gives -4 + 25 = 21 and id 3 gives 46, so images 25 wide sit edge to edge. Changing the first
  // id would shift the whole bar.
  for (int e = SortBarElements::Kreuz; e <= SortBarElements::Grand; ++e)
    buttons.push_back(Image(e, -4 + (e - 1) * 25, 6, "", 25, 25, 0.005f));
  return Dialog(&DlgSortBar, "DlgSortBar", 555, 0, 0, 0, false, "", std::move(buttons));
}

TDialogTable CornerBarTable() {
  namespace E = CornerBarElements;
  // Positions are offsets from the bar's own place at 755, so negative ones lie to its left: -54
  // lands at 701, -29 at 726, -4 at 751 and 21 at 776. The rows are in id order, not in the order
  // seen on screen. The size control shares the column of the close control but sits at the
  // bottom, at y 577.
  return Dialog(&DlgCornerBar, "DlgCornerBar", 755, 0, 0, 0, false, "",
                {Image(E::GameMenu, -4, 6, "", 25, 25, 0.005f),
                 Control(E::Close, 21, 6, skClose),
                 Control(E::Move, -29, 6, skMove),
                 Control(E::Minimize, -54, 6, skMinimize),
                 Control(E::Size, 21, 577, skSize)});
}

TDialogTable GameMenuTable() {
  namespace E = GameMenuElements;
  // The rows follow the ids, not the layout: "Zurück" is first although it is drawn lowest, and
  // "Einstellungen" at 150 precedes "Spiel speichern" at 100. Sorting them by y would make the id
  // check fail.
  return Menu(&DlgGameMenu, "DlgGameMenu", "Spielmenü",
              {Button(E::Back, 40, 350, "Zurück"), Button(E::Abort, 40, 50, "Spiel abbrechen"),
               Button(E::Settings, 40, 150, "Einstellungen"),
               Button(E::Save, 40, 100, "Spiel speichern")});
}

TDialogTable HelpInfoTable() {
  namespace E = HelpInfoElements;
  return Menu(&DlgHelpInfo, "DlgHelpInfo", "Hilfe/Info",
              {Button(E::Back, 40, 350, "Zurück"), Button(E::Tutorial, 40, 50, "Tutorial"),
               Button(E::Help, 40, 100, "Hilfe"), Button(E::SkatRules, 40, 150, "Skatordnung"),
               Button(E::Credits, 40, 200, "Credits")});
}

TDialogTable TutorialMenuTable() {
  namespace E = TutorialMenuElements;
  // The six chapters use a run of ids starting at FirstChapter, so LastChapter has to equal
  // FirstChapter + 5. A chapter added in between needs its own offset and moves LastChapter.
  return Menu(&DlgTutorialMenu, "DlgTutorialMenu", "Tutorial",
              {Button(E::Back, 40, 350, "Zurück"),
               Button(E::FirstChapter, 40, 50, "Grundsätzliches"),
               Button(E::FirstChapter + 1, 40, 100, "Spielablauf 1"),
               Button(E::FirstChapter + 2, 40, 150, "Spielablauf 2"),
               Button(E::FirstChapter + 3, 40, 200, "Wertung"),
               Button(E::FirstChapter + 4, 40, 250, "Reizen"),
               Button(E::LastChapter, 40, 300, "Sonderregeln")});
}

// The credits name the project's parts, not people.
const Strings& CreditsText() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. Each string becomes one row of the list; empty strings are spacer rows, and the leading
  // blanks centre the text by hand.
  static const Strings text = {
      "",
      "        PROGRAMMER",
      "",
      "     Das Skat-Projekt",
      "",
      "         PRODUCER",
      "",
      "     Das Skat-Projekt",
      "",
      "         GRAPHICS",
      "",
      "     Vom Projekt selbst erzeugt",
      "     Schrift: DejaVu",
      "",
      "          SOUNDS",
      "",
      "     Stimmen: espeak-ng",
      "     Musik: vom Projekt erzeugt",
      "",
      "         BETATEST",
      "",
      "     Alle Mitspieler",
      "",
      "      SPECIAL THANX",
      "",
      "     Allen Skatfreunden",
      "",
      "",
      "  Herausgeber: Das Skat-Projekt",
  };
  return text;
}

TDialogTable CreditsTable() {
  namespace E = CreditsElements;
  TElementRow list = List(E::List, 20, 50, "Credits", 320, 380);
  // List has no parameter for fixed rows, so they are copied in here. The builder adds them right
  // after it has created the list.
  list.Strings = CreditsText();
  return Dialog(&DlgCredits, "DlgCredits", 50, 50, 700, 500, true, "Credits",
                {Button(E::Back, 260, 450, "Zurück"), list,
                 Image(E::Logo1, 440, 330, " ", 220, 70, 0.05f),
                 Image(E::Logo2, 460, 100, " ", 150, 120, 0.05f),
                 Label(E::YearLine, 420, 290, "2026 - Skat-Projekt"),
                 Label(E::Programming, 420, 60, "Programmierung")});
}

TDialogTable RulesTable() {
  namespace E = RulesElements;
  const std::string dskv = "DSkV`99";
  // The hidden ruleset rows occupy the same places as the rounds rows, for example both headings
  // at 4, 35, so showing them would draw one over the other. They still have to be created: they
  // take the first ids after the back button, and the link list below refers to them. New rows
  // belong where their id falls, not where they appear on the page.
  return Page(&DlgRules, "DlgRules", "Regeln",
              {Label(E::RulesetHeading, 4, 35, "REGELWERK").Hide(),
               Check(E::RulesetStandard, 30, 70, dskv).Hide(),
               Check(E::RulesetOwn, 30, 100, "Eigene").Hide(),
               Group(E::RulesetGroup, "Regelwerk"),
               Label(E::RoundsHeading, 4, 35, "RUNDEN"),
               Check(E::Rounds18, 30, 70, "6 Runden (18 Spiele)"),
               Check(E::Rounds36, 30, 100, "12 Runden (36 Spiele)"),
               Check(E::Rounds72, 30, 130, "24 Runden (72 Spiele)"),
               Check(E::RoundsOwn, 30, 160, "Eigene:"),
               Group(E::RoundsGroup, "Runden"),
               Label(E::DealerHeading, 4, 195, "GEBER (1. SPIEL)"),
               Check(E::Dealer1, 30, 230, "1. Spieler (Computer)"),
               Check(E::Dealer2, 30, 260, "2. Spieler (Computer)"),
               Check(E::Dealer3, 30, 290, "3. Spieler (Mensch)"),
               Check(E::DealerRandom, 30, 320, "Zufällig"),
               Group(E::DealerGroup, "Geber"),
               Edit(E::OwnGameCount, 160, 160, "10", 56, 1, 3),
               Label(E::OwnGameCountLabel, 200, 160, "Spiele", 10),
               Check(E::MitRum, 360, 70, "Mit Rum"),
               Check(E::MitSpitze, 360, 100, "Mit Spitze"),
               Check(E::Grand20, 360, 130, "Grand zählt nur 20"),
               Check(E::KontraRe, 360, 160, "Kontra/Re"),
               Check(E::BockRamsch, 360, 190, "Bock/Ramsch"),
               Check(E::PlayForMoney, 360, 220, "Um Geld"),
               Button(E::KontraOptions, 540, 160, "Optionen", 120, 28),
               Button(E::BockRamschOptions, 540, 190, "Optionen", 120, 28),
               Button(E::MoneyOptions, 540, 220, "Optionen", 120, 28),
               Label(E::ScoringHeading, 338, 265, "WERTUNG"),
               Check(E::ScoringStandard, 360, 300, "Standard"),
               Check(E::ScoringTournament, 360, 330, "Turnierwertung"),
               Check(E::ScoringMinus, 360, 360, "Nur Minuspunkte"),
               Check(E::ScoringPlus, 360, 390, "Nur Pluspunkte"),
               Group(E::ScoringGroup, "Wertung"),
               Label(E::OtherHeading, 338, 35, "SONSTIGES"),
               Check(E::StandardRules, 30, 360, dskv)},
              Join({Children(E::RulesetGroup, {E::RulesetStandard, E::RulesetOwn}),
                    Babies(E::RulesetOwn, {E::RoundsOwn, E::OtherHeading, E::ScoringGroup}),
                    Children(E::RoundsGroup,
                             {E::Rounds18, E::Rounds36, E::Rounds72, E::RoundsOwn, E::RoundsHeading}),
                    Children(E::DealerGroup, {E::Dealer1, E::Dealer2, E::Dealer3, E::DealerRandom,
                                              E::DealerHeading}),
                    Children(E::RoundsOwn, {E::OwnGameCount, E::OwnGameCountLabel}),
                    Children(E::KontraRe, {E::KontraOptions}),
                    Children(E::BockRamsch, {E::BockRamschOptions}),
                    Children(E::PlayForMoney, {E::MoneyOptions}),
                    Children(E::ScoringGroup, {E::ScoringStandard, E::ScoringTournament,
                                               E::ScoringMinus, E::ScoringPlus}),
                    Babies(E::ScoringGroup, {E::ScoringHeading}),
                    Babies(E::OtherHeading,
                           {E::MitRum, E::MitSpitze, E::Grand20, E::KontraRe, E::BockRamsch})}));
}

TDialogTable KontraTable() {
  namespace E = KontraElements;
  // Two independent radio groups share this page, one for how far the doubling goes and one for
  // when it may be announced. Each group row follows its own boxes, because that is the order of
  // the ids.
  return Page(&DlgKontra, "DlgKontra", "Kontra",
              {Label(E::Heading, 8, 35, "KONTRA"),
               Check(E::Kontra, 30, 70, "Mit Kontra"),
               Check(E::KontraRe, 30, 100, "Mit Kontra und Re"),
               Check(E::KontraReSupHirsch, 30, 130, "Mit Kontra, Re, Sup, Hirsch"),
               Group(E::LevelGroup, "Kontra"),
               Label(E::AnnounceHeading, 18, 175, "KONTRA/RE ANSAGE"),
               Check(E::AfterDeclaration, 30, 210, "Nach der Spielansage"),
               Check(E::AfterFirstTrick, 30, 240, "Nach dem ersten Stich"),
               Group(E::AnnounceGroup, "Kontraansage")},
              Join({Children(E::LevelGroup, {E::Kontra, E::KontraRe, E::KontraReSupHirsch}),
                    Children(E::AnnounceGroup, {E::AfterDeclaration, E::AfterFirstTrick})}));
}

// Shared by the Bock and Ramsch choosers, so both offer the same entries in the same order.
// Reordering them changes what a position means in both.
const Strings& RoundChoices() {
  static const Strings s = {"Keine", "Ein Spiel", "Eine Runde", "Zwei Runden", "Drei Runden"};
  return s;
}

TDialogTable BockRamschTable() {
  namespace E = BockRamschElements;
  // The trigger boxes are linked as babies and the two boxes on who gets the skat as children, so
  // only the latter form a radio choice; several triggers can be ticked together.
  return Page(&DlgBockRamsch, "DlgBockRamsch", "Bock und Ramsch",
              {Label(E::Heading, 8, 35, "BOCK/RAMSCHSPIELE"),
               Check(E::OnPassed, 30, 70, "Bei eingepasstem Spiel"),
               Check(E::OnKontraLost, 30, 100, "Kontra verloren"),
               Check(E::OnGrandHandWon, 30, 130, "Wenn Grand Hand gewonnen"),
               Check(E::OnGrandHandLost, 30, 160, "Wenn Grand Hand verloren"),
               Check(E::On6060, 30, 190, "Nach 60:60"),
               Check(E::Over100, 30, 220, "Bei Spiel über 100"),
               Check(E::OnSchneider, 30, 250, "Spieler ist Schneider"),
               Check(E::AtSeriesEnd, 30, 280, "Bei Spielabschluss"),
               Group(E::TriggerGroup, "BockWenn"),
               Label(E::BockRoundsLabel, 8, 325, "Bockrunden"),
               Label(E::RamschRoundsLabel, 8, 360, "Ramschrunden"),
               Chooser(E::BockRounds, 180, 330, 200, 22, RoundChoices()),
               Chooser(E::RamschRounds, 180, 365, 200, 22, RoundChoices()),
               Check(E::PushJacks, 380, 70, "Buben schieben erlaubt"),
               Check(E::Jungfrau, 380, 100, "Jungfrau ansagen erlaubt"),
               Check(E::GrandHand, 380, 130, "Grand Hand erlaubt"),
               Check(E::Durchmarsch, 380, 160, "Durchmarsch erlaubt"),
               Label(E::SkatHeading, 318, 205, "SKAT BEIM RAMSCH GEHT AN"),
               Check(E::SkatToMostPoints, 340, 240, "Spieler mit meisten Augen"),
               Check(E::SkatToLastTrick, 340, 270, "Gewinner des letzten Stichs"),
               Group(E::SkatGroup, "Skatgehtan"),
               Label(E::RamschHeading, 358, 35, "RAMSCHOPTIONEN"),
               Check(E::RamschIfNoBid, 30, 410, "Ramsch, wenn keiner reizt")},
              Join({Babies(E::TriggerGroup, {E::OnPassed, E::OnGrandHandWon, E::OnGrandHandLost,
                                             E::On6060, E::Over100, E::OnSchneider,
                                             E::AtSeriesEnd}),
                    Children(E::SkatGroup, {E::SkatToMostPoints, E::SkatToLastTrick})}));
}

TDialogTable MoneyTable() {
  namespace E = MoneyElements;
  // The boxes are children of one group, which makes the four tariffs exclude one another.
  return Page(&DlgMoney, "DlgMoney", "Um Geld spielen",
              {Label(E::Heading, 8, 35, "GELDBETRAG PRO PUNKT"),
               Check(E::Tenth, 30, 70, "1/10 Cent"), Check(E::Quarter, 30, 100, "1/4 Cent"),
               Check(E::Half, 30, 130, "1/2 Cent"), Check(E::Whole, 30, 160, "1 Cent"),
               Group(E::TariffGroup, "Geldbetrag")},
              Children(E::TariffGroup, {E::Tenth, E::Quarter, E::Half, E::Whole}));
}

TDialogTable DisplayTable() {
  namespace E = DisplayElements;
  // Used by both the bidding and the animation chooser. The entries run from slow to fast, and the
  // card show time below runs from long to short, so in all three a later entry means a quicker
  // game and "Standard" is the third of five.
  const Strings speeds = {"Sehr langsam", "Langsam", "Standard", "Schnell", "Sehr schnell"};
  TElementRow preview = PaintBox(E::Preview, 220, 410, "VorschauFeld", TPaintRole::TablePreview);
  return Page(&DlgDisplay, "DlgDisplay", "Anzeige",
              {Chooser(E::CardShowTime, 400, 50, 250, 20,
                       {"Sehr lange", "Lange", "Standard", "Kurz", "Sehr kurz"}),
               Label(E::CardShowTimeLabel, 10, 43, "Karten Anzeigedauer"),
               Chooser(E::BidSpeed, 400, 80, 250, 20, speeds),
               Label(E::BidSpeedLabel, 10, 73, "Reizen Geschwindigkeit"),
               Chooser(E::AnimationSpeed, 400, 110, 250, 20, speeds),
               Label(E::AnimationSpeedLabel, 10, 103, "Animationen Geschwindigkeit"),
               Chooser(E::Animations, 400, 140, 250, 20, {"Keine", "Einfach", "Komplex"}),
               Label(E::AnimationsLabel, 10, 133, "Animationen"),
               Chooser(E::CardHighlight, 400, 170, 250, 20,
                       {"Nichts", "Nach oben", "Nach vorne", "Nach oben + Farbe",
                        "Nach vorne + Farbe", "Farbe"}),
               Label(E::CardHighlightLabel, 10, 163, "Karte hervorheben"),
               Chooser(E::CardLayout, 400, 200, 250, 20, {"Bogenförmig", "Nebeneinander"}),
               Label(E::CardLayoutLabel, 10, 193, "Kartenanordnung"),
               preview,
               Chooser(E::Table, 470, 280, 180, 20, {"Marmor 1", "Marmor 2", "Holz 1", "Holz 2"}),
               Label(E::TableLabel, 340, 273, "Tisch"),
               Chooser(E::CardBack, 470, 310, 180, 20,
                       {"Rückseite 1", "Rückseite 2", "Rückseite 3"}),
               Label(E::CardBackLabel, 340, 303, "Rückseite"),
               Chooser(E::Dealing, 470, 340, 180, 20, {"Einzeln", "Schnell", "Kein Geben"}),
               Label(E::DealingLabel, 340, 333, "Geben"),
               Chooser(E::DeckPicture, 470, 370, 180, 20, {"Französisch", "Deutsch"}),
               Label(E::DeckPictureLabel, 340, 363, "Bild"),
               Label(E::SortButtonsLabel, 340, 393, "Sortierbuttons"),
               Chooser(E::SortButtons, 550, 400, 100, 20, {"Ein", "Aus"})});
}

TDialogTable GraphicsSoundTable() {
  namespace E = GraphicsSoundElements;
  // The two resolution lists have no fixed rows; the builder fills them from the source named in
  // the row. Each list is a child of its check box, and the two boxes are in turn children of the
  // mode group, so the choice of mode governs which list is available. "Jetzt ändern" starts
  // disabled.
  return Page(&DlgGraphicsSound, "DlgGraphicsSound", "Grafik/Sound",
              {List(E::FullScreenModes, 80, 250, "Auflösung", 200, 125, TListSource::DisplayModes),
               Label(E::Heading, 14, 35, "BILDSCHIRMMODUS"),
               Check(E::Window, 40, 70, "Fenster"),
               Check(E::FullScreen, 40, 220, "Vollbild"),
               Group(E::ModeGroup, "Bildschirmmodus"),
               List(E::WindowSizes, 80, 100, "Auflösung", 200, 105, TListSource::WindowSizes),
               Button(E::ApplyNow, 40, 390, "Jetzt ändern", 230, 40).Disable(),
               Label(E::TextureDetailLabel, 400, 40, "Texturdetail"),
               Chooser(E::TextureDetail, 415, 70, 210, 20, {"Niedrig", "Standard", "Hoch"}),
               Label(E::FilterLabel, 400, 160, "Filtern"),
               Chooser(E::Filter, 415, 190, 210, 20,
                       {"Kein Filtern", "Einfach", "Linear", "Bilinear"}),
               Label(E::GeomDetailLabel, 400, 100, "Geom. Detail"),
               Chooser(E::GeomDetail, 415, 130, 210, 20,
                       {"Sehr niedrig", "Niedrig", "Standard", "Hoch", "Sehr hoch"}),
               Chooser(E::Sound, 415, 280, 210, 20,
                       {"Ein-Effekte aus", "Ein", "Ein (80%)", "Ein (60%)", "Ein (30%)", "Aus"}),
               Label(E::SoundLabel, 400, 250, "Sound"),
               Chooser(E::SoundTexts, 415, 340, 210, 20, {"Einfach", "Variiert", "Var.+Kommentare"}),
               Label(E::SoundTextsLabel, 400, 310, "Soundtexte"),
               Chooser(E::Music, 415, 400, 210, 20,
                       {"Alle", "NEWCOURSE", "WALBURGISNIGHT", "SPELLONYOU", "THERACE",
                        "UNDERTHEWOOD", "MAGICIAN", "Aus"}),
               Label(E::MusicLabel, 400, 370, "Musik")},
              Join({Children(E::FullScreen, {E::FullScreenModes}),
                    Children(E::Window, {E::WindowSizes}),
                    Children(E::ModeGroup, {E::Window, E::FullScreen})}));
}

TDialogTable PlayersTable() {
  namespace E = PlayersElements;
  const Strings strengths = {"Anfänger", "Standard", "Profi"};
  // The first two seats have arrows and a head preview that is painted by callback; the third
  // preview has role None and gets no callback here. Strength3 hangs on HintsOn together with its
  // label because for the third seat it sets how strong the suggestions are, not how an opponent
  // plays. Names are limited to 9 characters.
  return Page(&DlgPlayers, "DlgPlayers", "Spieler",
              {PaintBox(E::Preview1, 240, 290, "Vorschau1", TPaintRole::HeadPreview),
               PaintBox(E::Preview2, 475, 290, "Vorschau2", TPaintRole::HeadPreview),
               PaintBox(E::Preview3, 720, 290, "Vorschau3", TPaintRole::None),
               Button(E::Seat1Previous, 70, 260, "<", 42, 34, 0.04f),
               Button(E::Seat1Next, 120, 260, ">", 42, 34, 0.04f),
               Button(E::Seat2Previous, 275, 260, "<", 42, 34, 0.04f),
               Button(E::Seat2Next, 325, 260, ">", 42, 34, 0.04f),
               Edit(E::Name1, 55, 70, "Spieler 1", 130, 0, 9),
               Edit(E::Name2, 255, 70, "Spieler 2", 130, 0, 9),
               Edit(E::Name3, 445, 70, "Spieler 3", 130, 0, 9),
               Check(E::HintsOn, 445, 120, "Spielhilfen an"),
               Check(E::CardsVisible, 445, 160, "Karten sichtbar"),
               Check(E::ShowTrumpCount, 445, 190, "Trumpfzahl zeigen"),
               Check(E::SuggestCard, 445, 220, "Karte vorschlagen"),
               Check(E::SuggestGame, 445, 250, "Spiel vorschlagen"),
               Label(E::HintStrengthLabel, 420, 285, "Spielstärke der Vorschläge:", 18),
               Chooser(E::Strength1, 30, 340, 140, 22, strengths),
               Chooser(E::Strength2, 230, 340, 140, 22, strengths),
               Chooser(E::Strength3, 430, 340, 140, 22, strengths)},
              Babies(E::HintsOn, {E::CardsVisible, E::ShowTrumpCount, E::SuggestCard,
                                  E::SuggestGame, E::HintStrengthLabel, E::Strength3}));
}

TDialogTable DiscardBarTable() {
  namespace E = DiscardBarElements;
  // Takes the same strip as the question bar, 800 x 65 at y 540, so the two are not meant to be
  // seen at once.
  return Dialog(&DlgDiscardBar, "DlgDiscardBar", 0, 540, 800, 65, true, "",
                {Button(E::Yes, 520, 10, "Ja", 80, 40),
                 Label(E::Label, 220, 12, "Fertig mit Drücken ?")});
}

TDialogTable QuestionBarTable() {
  namespace E = QuestionBarElements;
  // The question shown here is only a starting text. Its label is 280 units left of the "Ja"
  // button, which limits how long a replacement can be.
  return Dialog(&DlgQuestionBar, "DlgQuestionBar", 0, 540, 800, 65, true, "",
                {Button(E::Yes, 400, 10, "Ja", 80, 40), Button(E::No, 500, 10, "Nein", 80, 40),
                 Label(E::Question, 120, 12, "18 Reizen ?")});
}

TDialogTable TutorialBarTable() {
  namespace E = TutorialBarElements;
  // Not exclusive, unlike the tutorial text below it, which is. Both labels start with the same
  // filler text.
  return Dialog(&DlgTutorialBar, "DlgTutorialBar", 0, 0, 600, 50, false, "",
                {Button(E::Previous, 440, 8, "<", 40, 30, 0.02f),
                 Button(E::Next, 480, 8, ">", 40, 30, 0.02f),
                 Button(E::Close, 520, 8, "X", 40, 30, 0.02f),
                 Label(E::Chapter, 10, 10, "Kapitel", 50),
                 Label(E::Page, 210, 10, "Kapitel", 50)});
}

TDialogTable TutorialTextTable() {
  return Dialog(&DlgTutorialText, "DlgTutorialText", 0, 490, 800, 115, true, "",
                {Label(TutorialTextElements::Text, 10, 12, "Tutorialtext", 66)});
}

TDialogTable SettingsTable() {
  namespace E = SettingsElements;
  return Menu(&DlgSettings, "DlgSettings", "Einstellungen",
              {Button(E::Rules, 40, 50, "Spielregeln"),
               Button(E::GraphicsSound, 40, 100, "Grafik/Sound"),
               Button(E::Players, 40, 200, "Spieler"), Button(E::Back, 40, 350, "Zurück"),
               Button(E::Display, 40, 150, "Anzeige")});
}

TDialogTable SaveLoadTable() {
  namespace E = SaveLoadElements;
  // The title is set whenever the dialog opens; a blank keeps its place.
  return Dialog(&DlgSaveLoad, "DlgSaveLoad", 260, 80, 280, 410, true, " ",
                {Button(E::Delete, 20, 240, "Löschen", 120, 30, 0.02f),
                 Button(E::Ok, 20, 350, "OK", 70, 40, 0.02f),
                 Button(E::Cancel, 100, 350, "Abbrechen", 150, 40, 0.02f),
                 List(E::Files, 20, 50, "Dateiname", 215, 180),
                 Edit(E::NameEdit, 20, 300, "", 240, 0, 17),
                 Label(E::NameLabel, 4, 270, "Name")});
}

TDialogTable MainMenuTable(bool network) {
  namespace E = MainMenuElements;
  // The entries from LoadGame on are numbered for the menu without a network. With it, one more
  // button is created ahead of them, so each id rises by 1 and each y by 50: LoadGame is then
  // expected at LoadGame + 1 and drawn at 150 instead of 100.
  const int s = network ? 1 : 0;
  const int dy = network ? 50 : 0;
  std::vector<TElementRow> items = {Button(E::NewGame, 40, 50, "Neues Spiel")};
  if (network) items.push_back(Button(E::Network, 40, 100, "Netzwerkspiel"));
  items.push_back(Button(E::LoadGame + s, 40, 100 + dy, "Spiel laden"));
  items.push_back(Button(E::Highscore + s, 40, 150 + dy, "Highscore"));
  items.push_back(Button(E::Settings + s, 40, 200 + dy, "Einstellungen"));
  items.push_back(Button(E::HelpInfo + s, 40, 250 + dy, "Hilfe/Info"));
  // Shifts its id but not its y. With the network entry "Hilfe/Info" moves down to 300, which
  // still leaves the row at 350 free for this button.
  items.push_back(Button(E::End + s, 40, 350, "Ende"));
  return Menu(&DlgMainMenu, "DlgMainMenu", "Hauptmenü", std::move(items));
}

TDialogTable HighscoreTable() {
  namespace E = HighscoreElements;
  return Dialog(&DlgHighscore, "DlgHighscore", 100, 50, 600, 500, true, "Highscore",
                {Button(E::Back, 190, 450, "Zurück"), List(E::List, 65, 70, "", 440, 250),
                 Label(E::Note, 14, 355,
                       "Die Highscoreliste gilt nur bis 36 Spiele (12 Runden) und wenn "
                       "mindestens ein Gegner Profi ist.",
                       48)});
}

TDialogTable NetPlayersTable() {
  namespace E = NetPlayersElements;
  // The three rows read "Offen" until a player's name replaces it. Labels and rows are created as
  // separate runs, first the three captions and then the three values, so the ids of each run are
  // consecutive.
  return Dialog(&DlgNetPlayers, "DlgNetPlayers", 50, 50, 700, 500, true, "Netzwerkspiel",
                {Button(E::Back, 200, 450, "Zurück", 150, 40),
                 Label(E::Label1, 30, 80, "Spieler 1:"), Label(E::Label2, 30, 120, "Spieler 2:"),
                 Label(E::Label3, 30, 160, "Spieler 3:"), Label(E::Row1, 180, 80, "Offen"),
                 Label(E::Row2, 180, 120, "Offen"), Label(E::Row3, 180, 160, "Offen"),
                 Button(E::Start, 360, 450, "Spiel starten", 250, 40)});
}

TDialogTable NetDriverTable() {
  namespace E = NetDriverElements;
  return Dialog(&DlgNetDriver, "DlgNetDriver", 50, 50, 700, 500, true, "Netzwerkspiel",
                {Button(E::Back, 200, 450, "Zurück", 150, 40),
                 Button(E::Next, 370, 450, "Weiter", 150, 40),
                 List(E::Drivers, 60, 140, "Treiber", 580, 160),
                 Label(E::Label, 50, 80, "Netzwerkprotokoll wählen")});
}

TDialogTable NetSessionTable() {
  namespace E = NetSessionElements;
  // Has its own head preview, arrows and name field, built with the same role, sizes and 9
  // character limit as those on the players page. The session name may have up to 15 characters.
  return Dialog(&DlgNetSession, "DlgNetSession", 50, 50, 700, 500, true, "Netzwerkspiel",
                {Button(E::Back, 260, 450, "Zurück"),
                 Button(E::Host, 320, 110, "Einleiten", 160, 40),
                 Button(E::Search, 500, 360, "Suchen", 140, 40),
                 Button(E::Join, 320, 360, "Teilnehmen", 160, 40),
                 List(E::Sessions, 300, 200, "Spiele", 360, 140),
                 PaintBox(E::HeadPreview, 240, 330, "NVorschau", TPaintRole::HeadPreview),
                 Button(E::HeadLeft, 70, 300, "<", 42, 34, 0.04f),
                 Button(E::HeadRight, 120, 300, ">", 42, 34, 0.04f),
                 Edit(E::NameEdit, 60, 100, "Spieler 3", 130, 0, 9),
                 Label(E::NameLabel, 40, 60, "Name"),
                 Edit(E::SessionNameEdit, 450, 60, "Spielname", 200, 0, 15),
                 Label(E::SessionNameLabel, 298, 60, "Spielname:")});
}

TDialogTable SeatInfoTable(int seat) {
  // Entry 0 is filler so that the seat number can be used directly as the index. Valid seats are 1
  // to 3: seat 1 is at 10, 190, seat 2 at 620, 190 and seat 3 at 150, 560.
  static const int xs[4] = {0, 10, 620, 150};
  static const int ys[4] = {0, 190, 190, 560};
  // Seat 3 gets 54 characters per line and the other two 14, so its text can run in one long line
  // while theirs wraps. The dialog itself has the same size for all three.
  return Dialog(&DlgSeatInfo[seat], "DlgSeatInfo[" + std::to_string(seat) + "]", xs[seat],
                ys[seat], 174, 36, false, "",
                {Label(SeatInfoElements::Text, -12, 2, "", seat == 3 ? 54 : 14)});
}

// --- The builder ----------------------------------------------------------------------

[[noreturn]] void Drift(const TDialogTable& d, const std::string& what, int got, int want) {
  // Names the dialog, the element and both numbers, so that a row in the wrong place can be found
  // from the message alone. For a dialog the second number is the lowest id accepted rather than
  // an exact one.
  throw EDialogCatalogError(d.Name + ": " + what + " got id " + std::to_string(got) +
                            ", the catalogue says " + std::to_string(want));
}

// Adds rows to a list already created, one per entry and in index order, so row 4 of the window
// sizes is "640 x 480" and matches WindowSizes[4]. Without a display mode object the mode list
// simply stays empty. The buffer of 64 holds even three ints of full length with their separators.
void AddSourceRows(TPLXApplication& app, int element, TListSource source,
                   const tFullScreen* modes) {
  char buf[64];
  if (source == TListSource::WindowSizes) {
    for (int i = 1; i <= WindowSizes.Count; ++i) {
      std::snprintf(buf, sizeof buf, "%d x %d", WindowSizes[i].Width, WindowSizes[i].Height);
      app.AddString(element, buf);
    }
  } else if (source == TListSource::DisplayModes && modes) {
    for (int i = 1; i <= modes->ModeCount; ++i) {
      const TScreenMode& m = modes->Mode(i);
      std::snprintf(buf, sizeof buf, "%d x %d x %d", m.Width, m.Height, m.BitsPerPixel);
      app.AddString(element, buf);
    }
  }
}

}  // namespace

// Creates the dialog first, since the element calls name no dialog and so have to follow the
// creation of their own. A mismatch throws at once and leaves the dialog half built with its Dlg
// variable already set, so the caller should treat the exception as the end of start-up.
void BuildCatalogDialog(TPLXApplication& app, const TDialogTable& d, const tFullScreen* modes,
                        const TDialogEvents& events) {
  const int id = app.CreateCustomDialog(d.X, d.Y, d.Width, d.Height, d.Exclusive, d.Caption);
  if (id < 2) Drift(d, "the dialog", id, 2);
  *d.IdVar = id;
  for (const TElementRow& e : d.Elements) {
    const int got = e.Maker == TElementMaker::Special
                        ? app.CreateSpecialObject(e.Kind, e.X, e.Y, e.Width, e.Height, e.SubKind,
                                                  e.Caption)
                        : app.CreateCustomObject(e.Kind, e.X, e.Y, e.Caption, e.Width, e.Height,
                                                 e.Param);
    // Catches a row that was added, removed or moved without the matching change to the
    // enumerators. Otherwise clicks and settings would silently act on the neighbouring element.
    // From here on got and e.Id are equal, so the links can use the ids from the table.
    if (got != e.Id) Drift(d, "element \"" + e.Caption + "\"", got, e.Id);
    // Fixed entries come before rows from a source, so a list with both would show the fixed ones
    // on top.
    for (const std::string& s : e.Strings) app.AddString(got, s);
    AddSourceRows(app, got, e.Source, modes);
    if (e.Hidden) app.SetVisible(id, got, false);
    if (e.Disabled) app.SetEnabled(id, got, false);
    // An empty callback is skipped, so a caller without preview painting can still build the full
    // catalogue.
    if (e.Paint == TPaintRole::TablePreview && events.TablePreview)
      app.SetPaintCall(id, got, events.TablePreview);
    if (e.Paint == TPaintRole::HeadPreview && events.HeadPreview)
      app.SetPaintCall(id, got, events.HeadPreview);
  }
  // Runs after all elements exist because a parent may have a lower id than its child. On the
  // rules page, for instance, RulesetOwn is created long before the scoring group it is linked to.
  for (const TElementLink& l : d.Links) {
    if (l.Baby)
      app.AddBaby(l.Parent, l.Child);
    else
      app.AddChild(l.Parent, l.Child);
  }
}

std::vector<TDialogTable> DialogCatalogue(bool network) {
  // The order here is the order of creation. It gives 32 dialogs without the network and 35 with
  // it: 29 common ones, the three network dialogs if wanted, and one info field per seat. Only the
  // main menu table itself differs between the two cases.
  std::vector<TDialogTable> c = {
      LoadingTable(),      NoticeTable(),         MessageTable(),      YesNoTable(),
      GameChoiceTable(),   AnnounceTable(),       ScoreSheetTable(),   HandSlotsTable(),
      SortBarTable(),      CornerBarTable(),      GameMenuTable(),     HelpInfoTable(),
      TutorialMenuTable(), CreditsTable(),        RulesTable(),        KontraTable(),
      BockRamschTable(),   MoneyTable(),          DisplayTable(),      GraphicsSoundTable(),
      PlayersTable(),      DiscardBarTable(),     QuestionBarTable(),  TutorialBarTable(),
      TutorialTextTable(), SettingsTable(),       SaveLoadTable(),     MainMenuTable(network),
      HighscoreTable()};
  if (network) {
    c.push_back(NetPlayersTable());
    c.push_back(NetDriverTable());
    c.push_back(NetSessionTable());
  }
  for (int seat = 1; seat <= 3; ++seat) c.push_back(SeatInfoTable(seat));
  return c;
}

void CreateShellDialogs(TPLXApplication& app, bool network, const tFullScreen* modes,
                        const TDialogEvents& events) {
  // Must come before the loop, because the builder reads WindowSizes while it fills the list on
  // the graphics page.
  MakeWindowSizes();
  // These two repeat the values that MainMenuTable works out for itself. Both places have to
  // change together, or code using the shifts will look for the wrong entries.
  MainMenuShift = network ? 1 : 0;
  MainMenuShiftY = network ? 50 : 0;
  // Without the network nothing writes these three, so they are reset to 0 to mark the dialogs as
  // not created.
  DlgNetPlayers = DlgNetDriver = DlgNetSession = 0;
  for (const TDialogTable& d : DialogCatalogue(network)) BuildCatalogDialog(app, d, modes, events);

  // Set once the loop is done, as DlgMainMenu holds its id only after the menu has been built.
  app.lastactiveparent = DlgMainMenu;
  app.ShowDialog(DlgCornerBar);
  app.ShowDialog(DlgMainMenu);
}

// Assigns one handler per event for the whole application, replacing whatever was set before;
// handlers have to tell dialogs and elements apart by id. The two paint callbacks are not set
// here, as the builder attaches them to single elements.
void HookElementEvents(TPLXApplication& app, const TDialogEvents& events) {
  app.onElementClick = events.Click;
  app.onElementDrag = events.Drag;
  app.onElementDown = events.Down;
  app.onElementOver = events.Over;
  app.onElementOut = events.Out;
}

void BuildDialogs(TPLXApplication& app, const tFullScreen* modes, const TDialogEvents& events) {
  // Comes first so that every Dlg variable of the chosen catalogue is filled before a handler can
  // compare against it. If the id check throws, neither the events nor the options are touched.
  CreateShellDialogs(app, NetworkGameEnabled, modes, events);
  HookElementEvents(app, events);
  // Placed between building and ShowSettings, so the options are read before the settings pages
  // are dealt with and the elements of those pages already exist.
  ReadOptions();
  ShowSettings(true);
}
