// Ids of the shell's dialogs and of the elements their handlers use.
//
// Dialog ids are given out by BuildDialogs in creation order (0 until it has
// run; the error dialog of the toolkit is dialog 1, so every id here is 2 or
// more). Element ids are 1-based within a dialog and follow from the order in
// which the catalogue creates them; a list box or table takes the three ids
// after its own for its arrows and scroller, a chooser the four after its own
// for its arrows, scroller and text display. The builder checks every id
// below against the id the toolkit hands out, so none can drift silently.
#pragma once

#include "platform/rtl.h"

// The lobby and the network dialogs exist only in a build with network play
// (cmake -DSKAT_NETWORK_GAME=ON).
#ifdef SKAT_NETWORK_GAME
inline constexpr bool NetworkGameEnabled = true;
#else
inline constexpr bool NetworkGameEnabled = false;
#endif

// --- Dialog ids ----------------------------------------------------------------
extern int DlgLoading;
extern int DlgNotice;
extern int DlgMessage;    // the message box: 1 title, 2 text, 3 " Ok"
extern int DlgYesNo;      // the yes/no box: 1 title, 2 text, 3 " Ja", 4 " Nein"
extern int DlgGameChoice;
extern int DlgAnnounce;
extern int DlgScoreSheet;
extern int DlgHandSlots;  // keyboard card choice: element e is hand slot e - 2
extern int DlgSortBar;
extern int DlgCornerBar;
extern int DlgGameMenu;
extern int DlgHelpInfo;
extern int DlgTutorialMenu;
extern int DlgCredits;
extern int DlgRules;
extern int DlgKontra;
extern int DlgBockRamsch;
extern int DlgMoney;
extern int DlgDisplay;
extern int DlgGraphicsSound;
extern int DlgPlayers;
extern int DlgDiscardBar;
extern int DlgQuestionBar;
extern int DlgTutorialBar;
extern int DlgTutorialText;
extern int DlgSettings;
extern int DlgSaveLoad;
extern int DlgMainMenu;
extern int DlgHighscore;
extern int DlgNetPlayers;   // 0 without network play
extern int DlgNetDriver;    // 0 without network play
extern int DlgNetSession;   // 0 without network play
extern CheckedArray<int, 1, 3> DlgSeatInfo;

// 1 when the main menu has the "Netzwerkspiel" item, else 0: the items after
// it are that much later. MainMenuShiftY is how far they move down (50 or 0).
extern int MainMenuShift;
extern int MainMenuShiftY;

// Element 1 of every dialog created with a title is its title label.
inline constexpr int TitleLabel = 1;

// --- Message boxes and questions ---------------------------------------------------
namespace LoadingElements {
enum : int { Text = 1 };
}
namespace NoticeElements {
enum : int { Title = 1, Text = 2, Ok = 3 };
}
namespace MessageElements {
enum : int { Title = 1, Text = 2, Ok = 3 };
}
namespace YesNoElements {
enum : int { Title = 1, Text = 2, Yes = 3, No = 4 };
}
namespace GameChoiceElements {
enum : int { Title = 1, Label = 2, KeinSpiel = 3, Kreuz = 4, Pik = 5, Herz = 6, Karo = 7,
             Grand = 8, Null = 9 };
}
// The declaration step's label and buttons; a click answers the element id.
inline constexpr int GameChoiceLabel = GameChoiceElements::Label;
inline constexpr int GameChoiceButtons[7] = {
    GameChoiceElements::KeinSpiel, GameChoiceElements::Kreuz, GameChoiceElements::Pik,
    GameChoiceElements::Herz,      GameChoiceElements::Karo,  GameChoiceElements::Grand,
    GameChoiceElements::Null};

namespace AnnounceElements {
enum : int { Title = 1, Label = 2, Nothing = 3, Schneider = 4, Schwarz = 5, Offen = 6 };
}
inline constexpr int AnnounceButtons[4] = {AnnounceElements::Nothing, AnnounceElements::Schneider,
                                           AnnounceElements::Schwarz, AnnounceElements::Offen};

namespace DiscardBarElements {
enum : int { Yes = 1, Label = 2 };
}
namespace QuestionBarElements {
enum : int { Yes = 1, No = 2, Question = 3 };
}

// --- The score sheet ---------------------------------------------------------------
namespace ScoreSheetElements {
enum : int {
  Title = 1,
  Weiter = 2,
  ResultLine = 3,  // first line of the last evaluation
  ValueLine = 4,   // second line
  Table = 5,       // six cells per row
  TableUp = 6,
  TableDown = 7,
  TableScroller = 8,
  SpecialGamesLabel = 9,   // "Sonderspiele:"
  SpecialGames = 10,       // the queued Bock and Ramsch games
  RemainingLabel = 11,     // "Restspiele:"
  Remaining = 12,          // the games left in the series
  HeadRound = 13,
  HeadSeat1 = 14,
  HeadSeat2 = 15,
  HeadSeat3 = 16,
  HeadPoints = 17,
  HeadRemark = 18,
};
}

// --- In-game bars ----------------------------------------------------------------
namespace HandSlotElements {
enum : int { Title = 1, NoCardBefore = 2, FirstSlot = 3, FirstSkat = 15, NoCardAfter = 17 };
}
// The hand-slot button of hand slot 1..12 (13, 14: the skat places).
inline constexpr int HandSlotElement(int slot) { return slot + 2; }

namespace SortBarElements {
enum : int { Kreuz = 1, Pik = 2, Herz = 3, Karo = 4, Null = 5, Grand = 6 };
}
namespace CornerBarElements {
enum : int { GameMenu = 1, Close = 2, Move = 3, Minimize = 4, Size = 5 };
}
inline constexpr int CornerBarMinimize = CornerBarElements::Minimize;

namespace TutorialBarElements {
enum : int { Previous = 1, Next = 2, Close = 3, Chapter = 4, Page = 5 };
}
namespace TutorialTextElements {
enum : int { Text = 1 };
}
namespace SeatInfoElements {
enum : int { Text = 1 };
}

// --- Menus -------------------------------------------------------------------------
// Without network play; with it, "Netzwerkspiel" is element 3 and every later
// item is MainMenuShift higher.
namespace MainMenuElements {
enum : int { Title = 1, NewGame = 2, Network = 3, LoadGame = 3, Highscore = 4, Settings = 5,
             HelpInfo = 6, End = 7 };
}
namespace GameMenuElements {
enum : int { Title = 1, Back = 2, Abort = 3, Settings = 4, Save = 5 };
}
namespace SettingsElements {
enum : int { Title = 1, Rules = 2, GraphicsSound = 3, Players = 4, Back = 5, Display = 6 };
}
namespace HelpInfoElements {
enum : int { Title = 1, Back = 2, Tutorial = 3, Help = 4, SkatRules = 5, Credits = 6 };
}
namespace TutorialMenuElements {
enum : int { Title = 1, Back = 2, FirstChapter = 3, LastChapter = 8 };
}

namespace SaveLoadElements {
enum : int { Title = 1, Delete = 2, Ok = 3, Cancel = 4, Files = 5, NameEdit = 9, NameLabel = 10 };
}
namespace HighscoreElements {
enum : int { Title = 1, Back = 2, List = 3, Note = 7 };
}
namespace CreditsElements {
enum : int { Title = 1, Back = 2, List = 3, Logo1 = 7, Logo2 = 8, YearLine = 9,
             Programming = 10 };
}
inline constexpr int CreditsLogo1 = CreditsElements::Logo1;
inline constexpr int CreditsLogo2 = CreditsElements::Logo2;

// --- Settings pages (element 2 of each is "Zurück") -------------------------------
inline constexpr int PageBack = 2;

namespace RulesElements {
enum : int {
  Title = 1, Back = 2,
  RulesetHeading = 3, RulesetStandard = 4, RulesetOwn = 5, RulesetGroup = 6,  // hidden
  RoundsHeading = 7, Rounds18 = 8, Rounds36 = 9, Rounds72 = 10, RoundsOwn = 11, RoundsGroup = 12,
  DealerHeading = 13, Dealer1 = 14, Dealer2 = 15, Dealer3 = 16, DealerRandom = 17,
  DealerGroup = 18,
  OwnGameCount = 19, OwnGameCountLabel = 20,
  MitRum = 21, MitSpitze = 22, Grand20 = 23, KontraRe = 24, BockRamsch = 25, PlayForMoney = 26,
  KontraOptions = 27, BockRamschOptions = 28, MoneyOptions = 29,
  ScoringHeading = 30, ScoringStandard = 31, ScoringTournament = 32, ScoringMinus = 33,
  ScoringPlus = 34, ScoringGroup = 35,
  OtherHeading = 36,
  StandardRules = 37,  // the visible standard-rules box
};
}

namespace KontraElements {
enum : int {
  Title = 1, Back = 2, Heading = 3, Kontra = 4, KontraRe = 5, KontraReSupHirsch = 6,
  LevelGroup = 7, AnnounceHeading = 8, AfterDeclaration = 9, AfterFirstTrick = 10,
  AnnounceGroup = 11,
};
}

namespace BockRamschElements {
enum : int {
  Title = 1, Back = 2, Heading = 3,
  OnPassed = 4, OnKontraLost = 5, OnGrandHandWon = 6, OnGrandHandLost = 7, On6060 = 8,
  Over100 = 9, OnSchneider = 10, AtSeriesEnd = 11, TriggerGroup = 12,
  BockRoundsLabel = 13, RamschRoundsLabel = 14,
  BockRounds = 15,    // chooser, 16..19 its parts
  RamschRounds = 20,  // chooser, 21..24 its parts
  PushJacks = 25, Jungfrau = 26, GrandHand = 27, Durchmarsch = 28,
  SkatHeading = 29, SkatToMostPoints = 30, SkatToLastTrick = 31, SkatGroup = 32,
  RamschHeading = 33, RamschIfNoBid = 34,
};
}

namespace MoneyElements {
enum : int { Title = 1, Back = 2, Heading = 3, Tenth = 4, Quarter = 5, Half = 6, Whole = 7,
             TariffGroup = 8 };
}

namespace DisplayElements {
enum : int {
  Title = 1, Back = 2,
  CardShowTime = 3, CardShowTimeLabel = 8,
  BidSpeed = 9, BidSpeedLabel = 14,
  AnimationSpeed = 15, AnimationSpeedLabel = 20,
  Animations = 21, AnimationsLabel = 26,
  CardHighlight = 27, CardHighlightLabel = 32,
  CardLayout = 33, CardLayoutLabel = 38,
  Preview = 39,  // the table preview paint box
  Table = 40, TableLabel = 45,
  CardBack = 46, CardBackLabel = 51,
  Dealing = 52, DealingLabel = 57,
  DeckPicture = 58, DeckPictureLabel = 63,
  SortButtonsLabel = 64, SortButtons = 65,
};
}

namespace GraphicsSoundElements {
enum : int {
  Title = 1, Back = 2,
  FullScreenModes = 3,  // list box, 4..6 its parts
  Heading = 7, Window = 8, FullScreen = 9, ModeGroup = 10,
  WindowSizes = 11,     // list box, 12..14 its parts
  ApplyNow = 15,
  TextureDetailLabel = 16, TextureDetail = 17,
  FilterLabel = 22, Filter = 23,
  GeomDetailLabel = 28, GeomDetail = 29,
  Sound = 34, SoundLabel = 39,
  SoundTexts = 40, SoundTextsLabel = 45,
  Music = 46, MusicLabel = 51,
};
}

namespace PlayersElements {
enum : int {
  Title = 1, Back = 2,
  Preview1 = 3, Preview2 = 4, Preview3 = 5,
  Seat1Previous = 6, Seat1Next = 7, Seat2Previous = 8, Seat2Next = 9,
  Name1 = 10, Name2 = 11, Name3 = 12,
  HintsOn = 13, CardsVisible = 14, ShowTrumpCount = 15, SuggestCard = 16, SuggestGame = 17,
  HintStrengthLabel = 18,
  Strength1 = 19, Strength2 = 24, Strength3 = 29,  // choosers
};
}

// --- Network dialogs -------------------------------------------------------------
namespace NetPlayersElements {
enum : int { Title = 1, Back = 2, Label1 = 3, Label2 = 4, Label3 = 5, Row1 = 6, Row2 = 7,
             Row3 = 8, Start = 9 };
}
inline constexpr int NetPlayerRow1 = NetPlayersElements::Row1;
inline constexpr int NetPlayerRow2 = NetPlayersElements::Row2;
inline constexpr int NetPlayerRow3 = NetPlayersElements::Row3;
inline constexpr int NetStartButton = NetPlayersElements::Start;

namespace NetDriverElements {
enum : int { Title = 1, Back = 2, Next = 3, Drivers = 4, Label = 8 };
}
inline constexpr int NetDriverList = NetDriverElements::Drivers;

namespace NetSessionElements {
enum : int {
  Title = 1, Back = 2, Host = 3, Search = 4, Join = 5, Sessions = 6, HeadPreview = 10,
  HeadLeft = 11, HeadRight = 12, NameEdit = 13, NameLabel = 14, SessionNameEdit = 15,
  SessionNameLabel = 16,
};
}
inline constexpr int NetHostButton = NetSessionElements::Host;
inline constexpr int NetSearchButton = NetSessionElements::Search;
inline constexpr int NetJoinButton = NetSessionElements::Join;
inline constexpr int NetSessionList = NetSessionElements::Sessions;
inline constexpr int NetHeadPreview = NetSessionElements::HeadPreview;
inline constexpr int NetHeadLeft = NetSessionElements::HeadLeft;
inline constexpr int NetHeadRight = NetSessionElements::HeadRight;
inline constexpr int NetNameEdit = NetSessionElements::NameEdit;
inline constexpr int NetSessionNameEdit = NetSessionElements::SessionNameEdit;
