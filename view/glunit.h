// The 3D table view: the rendering context on the main form's window with
// its fixed state, the projection and viewport, the spot lights, the frame
// at the card table, the table plane and the 3D bitmap-font text. Every
// drawing routine loads the identity and builds its own transform, placing
// things in table coordinates or text coordinates (below).
#pragma once

#include <array>
#include <functional>
#include <string>

class TPLXApplication;

// --- State of the view ----------------------------------------------------------
// The viewport as x, y (from the bottom of the window), width, height.
extern std::array<int, 4> GLViewport;
// Viewport width / height.
extern float AspectRatio;
// The projection's vertical angle is FieldOfView / AspectRatio degrees.
inline constexpr int FieldOfView = 47;
// Set by the main form's first paint; until then a resize is ignored.
extern bool ResizeEnabled;
// The scene is being drawn for the selection pick.
extern bool SelectPass;
// Draw the frame-rate text (developer option).
extern bool ShowFps;
// The measured frame rate; never below 2 once measured.
extern int FramesPerSecond;
// The turning-table view and its angle in degrees.
extern bool TableTurn;
extern float TableAngle;
extern bool ShowTable;
extern bool ShowHeads;
// Heads suppressed by the tutorial.
extern bool HeadsHidden;
// The camera-flight position: -50 the menu view, 0 the table (never above).
extern double CameraPos;
// Texture names of the table picture and of the 3D text's font atlas
// (0 while none is loaded).
extern unsigned TableTexture;
extern unsigned FontTexture;

// The toolkit form whose dialogs the frames paint and whose viewport fields
// (fwidth, fheight, ViewportX/Y, isWindow) the view keeps; the main form
// sets itself here at start.
extern TPLXApplication* ViewForm;

// What the view reads from the layers above it (the shell's statistics mode
// and frame housekeeping, the network's lobby). Empty members give the
// harmless answer: no statistics mode, no network.
struct TViewCalls {
  std::function<bool()> StatisticsMode;
  std::function<int()> NetState;
  std::function<void()> PollNetwork;
  // The menu frame's share of the shell: the per-frame housekeeping, and
  // the pointer handed to the toolkit after the swap.
  std::function<void()> FrameHousekeeping;
  std::function<void()> MenuPointer;
};
extern TViewCalls ViewCalls;
void ResetViewCalls();

// --- Viewport -------------------------------------------------------------------
// What the viewport rule looks at.
struct TViewportRequest {
  int width = 0, height = 0;              // the client area in pixels
  int screenWidth = 0, screenHeight = 0;  // the screen (or the display mode)
  bool windowNormal = true;               // neither minimised nor maximised
  bool modeActive = false;                // a full-screen display mode is in force
};
// Where the picture goes. The picture is always 4:3: a window in its normal
// state is made 4:3 by its height; anything wider gets the largest centred
// 4:3 rectangle, anything taller a 4:3 picture at the top with a black band
// below.
struct TViewportLayout {
  bool skip = false;   // nothing to size (a minimised window)
  int x = 0, y = 0;    // GL viewport origin, y counted from the window's bottom
  int width = 0, height = 0;
  int top = 0;         // the picture's top edge below the window's top edge
  int formWidth = -1;  // the width the form is set to (-1: left as it is)
};
TViewportLayout ComputeViewport(const TViewportRequest& r);

// --- Context --------------------------------------------------------------------
// Creates the rendering context on the main form's window (through the
// platform's window back-end), sets the fixed state and sizes the viewport
// for a client area of width x height. Raises std::runtime_error with the
// platform's reason when no context can be made.
void InitGL(int width, int height);
// Sizes the viewport and the projection for a client area; ignored while
// ResizeEnabled is false.
void ResizeViewport(int width, int height);
// Releases the context.
void DoneGL();
// The scene's spot light GL_LIGHT0, and GL_LIGHT1 of the table preview,
// whose exponent follows the developer panel's light slider (0..100).
void SetupSpotLight0();
void SetupSpotLight1(int sliderPosition);
// The spot exponent of GL_LIGHT1 for a slider position: 3 p - 130.
int SpotLight1Exponent(int sliderPosition);
void SwapGLBuffers();

// --- Frames ---------------------------------------------------------------------
// One frame of whatever the program shows: the menu frame in gsMenu, else
// the table frame (none in self-play statistics mode).
void DrawFrame();
// One complete frame at the card table, swapped to the screen.
void RenderTableFrame();
// The table, the cards on it and the two heads; cameraZ is the camera
// flight's position (0 at the table).
void DrawScene(float cameraZ);
// The textured table plane.
void DrawTable(float cameraZ);
// One line of bitmap-font text in text coordinates. style: 0 and 2 dark box,
// 1 light box, 3 and 4 no box, 5 active speech bubble (white text), 6
// inactive speech bubble; align: 0, 5, 6 centred, 2 ending at x, else
// starting at x.
void DrawText3D(const std::string& text, int x, int y, float scale, int style, int align);
// One glyph of DrawText3D after advancing by scale / 15.
void DrawGlyph3D(char ch, int x, int y, float scale, int index, bool white);
// One dark quad, swapped (the developer panel's "Clearpaint").
void ClearPaintFrame();
// The label of the frame-rate text.
std::string FrameRateText(int framesPerSecond);

// The transform of a table object at table position (x, y) and depth: x to
// the right (about 0..900), y downwards (about 0..600), a larger depth
// further away. Multiplies onto the current modelview matrix.
void ApplyTableTransform(float x, float y, float depth);
// The transform of text at text position (x, y) (about 924 x 616 units over
// a 4:3 view, from the upper left).
void ApplyTextTransform(float x, float y);

// --- Parts of the scene drawn by other view routines ----------------------------
// The cards on the table (all places) for the camera position.
void DrawTableCards(float cameraZ);
// One opponent's head at (x, y, z) for seat 1 or 2.
void DrawHead(int x, int y, int z, int seat, float scale, bool tint, bool wobble);
// The speech bubbles of the seats that speak.
void DrawSpeechBubbles();
// One frame in the menu state.
void RenderMenuFrame();

// --- Textures -------------------------------------------------------------------
// Names handed out by the view's loader; it continues after the skin's.
extern int TextureCounter;
// One picture file as a mipmapped RGB texture under the next name.
int LoadTexture(const std::string& fileName);
// Wrap and filter of the bound texture.
void SetTextureParams();
// Every texture of the view into the current context.
void LoadAllTextures();

// --- The display object ---------------------------------------------------------
class TDisplay {
public:
  void DrawFrame();
  // Releases the toolkit's pressed button and draws a frame.
  void Refresh();
};
extern TDisplay* Display;
void CreateDisplay();
void FreeDisplay();
