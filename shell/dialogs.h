// The shell's dialog catalogue: every menu, settings page, message box,
// question bar and in-game control, built once at start and kept until the
// program ends; and the list of window sizes. The ids are in dialogids.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "panelux/GLutil.h"
#include "panelux/Panelux.h"
#include "shell/dialogids.h"

// --- Window sizes ----------------------------------------------------------------
struct TWindowSize {
  int Width = 0;
  int Height = 0;
};

TWindowSize MakeSize(int width, int height);

// Entries 1..Count; entry 0 stays empty. Every index is checked.
class TResObject {
public:
  int Count = 0;
  void Add(const TWindowSize& size);
  void Clear();
  const TWindowSize& operator[](int i) const;

private:
  std::vector<TWindowSize> entries_{TWindowSize{}};
};

// 320 x 240 .. 1024 x 768, indexed by TDisplayOptions.WindowSize.
extern TResObject WindowSizes;
inline constexpr int FallbackWindowSize = 4;  // 640 x 480

// --- Web pages -----------------------------------------------------------------------
// Opened by the help page's "Skatordnung" and the credits page's logos.
extern const char* const RulesPageAddress;
extern const char* const PublisherPageAddress;
extern const char* const MakerPageAddress;

// --- The catalogue as data ----------------------------------------------------------
// How an element is created.
enum class TElementMaker : std::uint8_t { Custom, Special };
// Rows that come from the program rather than the table.
enum class TListSource : std::uint8_t { None, WindowSizes, DisplayModes };
// Paint callbacks the form supplies.
enum class TPaintRole : std::uint8_t { None, TablePreview, HeadPreview };

struct TElementRow {
  int Id = 0;  // the id the toolkit must hand out
  std::uint8_t Kind = ekButton;
  int X = 0, Y = 0;
  std::string Caption;
  int Width = -1, Height = -1;  // -1: the kind's default
  float Param = 0;              // depth, label centring, edit length
  TElementMaker Maker = TElementMaker::Custom;
  std::uint8_t SubKind = skImage;
  bool Hidden = false;
  bool Disabled = false;
  std::vector<std::string> Strings;
  TListSource Source = TListSource::None;
  TPaintRole Paint = TPaintRole::None;

  TElementRow& Hide() { Hidden = true; return *this; }
  TElementRow& Disable() { Disabled = true; return *this; }
};

// Parent and child as AddChild joins them (radio groups, enabling boxes), or
// as AddBaby does (enabling only).
struct TElementLink {
  int Parent = 0;
  int Child = 0;
  bool Baby = false;
};

struct TDialogTable {
  int* IdVar = nullptr;  // the dialog-id variable that receives the new id
  std::string Name;      // for the builder's messages
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool Exclusive = true;
  std::string Caption;   // empty: no title; "#": never painted
  std::vector<TElementRow> Elements;
  std::vector<TElementLink> Links;
};

// The dialogs in creation order; the network dialogs and the main menu's
// network item only with `network`.
std::vector<TDialogTable> DialogCatalogue(bool network);

// --- Building -------------------------------------------------------------------------
// The form's element events and paint callbacks.
struct TDialogEvents {
  tPLXClickEvent Click, Drag, Down, Over, Out;
  tPLXPaintCall TablePreview;  // the display page's table preview
  tPLXPaintCall HeadPreview;   // the heads on the players and network pages
};

// Raised when the toolkit hands out an id other than the catalogue's.
class EDialogCatalogError : public std::logic_error {
public:
  using std::logic_error::logic_error;
};

// One dialog of the catalogue into its id variable, with its elements, rows,
// visibility, enabling, links and paint callbacks; raises EDialogCatalogError
// when the toolkit hands out an id the table does not expect.
void BuildCatalogDialog(TPLXApplication& app, const TDialogTable& d, const tFullScreen* modes,
                        const TDialogEvents& events);
// The window sizes, then every dialog of the catalogue into the dialog-id
// variables; then the main menu becomes the dialog the toolkit falls back
// to, and the corner bar and the main menu are shown. `modes` fills the
// full-screen list (null: no rows).
void CreateShellDialogs(TPLXApplication& app, bool network, const tFullScreen* modes,
                        const TDialogEvents& events = {});
// The toolkit's five element events go to the form's handlers.
void HookElementEvents(TPLXApplication& app, const TDialogEvents& events);
// All of start-up's dialog work: CreateShellDialogs with the build's network
// setting, HookElementEvents, then options.dat onto the settings pages.
void BuildDialogs(TPLXApplication& app, const tFullScreen* modes, const TDialogEvents& events);
