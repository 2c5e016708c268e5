// The cards drawn on the real window: a dealt table, picking the human's
// card with the pointer, and cards moving between places.
#include <GL/gl.h>
#include <GL/glu.h>

#include <filesystem>
#include <set>

#include "engine/unitgame.h"
#include "panelux/GLutil.h"
#include "platform/ticks.h"
#include "shell/Unit1.h"
#include "shell/options.h"
#include "view/cards.h"
#include "view/glunit.h"
#include "view_fixture.h"

namespace {

const std::string kPictures = std::string(SKAT_GAME_DIR) + "/data/bilder/2/";

unsigned Upload(unsigned name, int w, int h, const std::uint8_t* rgb) {
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  return name;
}

unsigned UploadFile(unsigned name, const std::string& file) {
  TTexture t(static_cast<int>(name), file);
  return Upload(name, t.Width, t.Height, t.Pixels.data());
}

// The generated card pictures: the face sheet (4 suits across, 8 values
// down, the highest suit and value at the right and the bottom) cut into
// one texture per card, the back and the table.
bool LoadCardPictures() {
  if (!std::filesystem::exists(kPictures + "kb0.jpg")) return false;
  TTexture sheet(0, kPictures + "kb0.jpg");
  const int cw = sheet.Width / 4, ch = sheet.Height / 8;
  std::vector<std::uint8_t> card(static_cast<std::size_t>(cw) * ch * 3);
  unsigned name = 2000;
  for (int s = 1; s <= 4; ++s)
    for (int v = 1; v <= 8; ++v) {
      const int left = (4 - s) * cw, top = (8 - v) * ch;
      // Rows are stored bottom row first.
      for (int y = 0; y < ch; ++y) {
        const int row = sheet.Height - (top + ch) + y;
        std::copy_n(&sheet.Pixels[(static_cast<std::size_t>(row) * sheet.Width + left) * 3],
                    cw * 3, &card[static_cast<std::size_t>(y) * cw * 3]);
      }
      CardFaceTextures[s][v] = Upload(++name, cw, ch, card.data());
    }
  CardBackTexture = UploadFile(++name, kPictures + "h0.jpg");
  TableTexture = UploadFile(++name, kPictures + "tisch0.jpg");
  return true;
}

class CardsGL : public ViewGL {
protected:
  void SetUp() override {
    ViewGL::SetUp();
    if (IsSkipped()) return;
    GameState = gsTrickPlay;
    ShowAllCards = false;
    TutorialRunning = false;
    Game.Declarer = 1;
    Game.GameType = gtGrand;
    GameRecord = TGameRecord{};
    DisplayOptions.CardLayout = true;
    DisplayOptions.Animations = 2;
    DisplayOptions.AnimationSpeed = 5;
    HoverLiftZ = HoverLiftY = 0;
    HoverTint = false;
    CardBodyKind = 1;
    CardMoves.Count = 0;
    MovesPlaying = false;
    HoveredCard = LastPickHit = HintedCard = 0;
    ClearCardList(Deck.List);
    ClearCardList(CurrentTrick);
    ClearCardList(TrickCards);
    for (int s = 1; s <= 3; ++s) TrickCards.Cards[s] = TCard{};
    SolidPictures();
  }
  void TearDown() override {
    if (VirtualClockInstalled()) RemoveVirtualClock();
    ResetEngineHooks();
    GameState = gsReset;
    for (int s = 1; s <= 3; ++s) ClearCardList(Players[s]);
    ClearCardList(Skat);
    ClearCardList(Deck.List);
    ClearCardList(CurrentTrick);
    CardFaceTextures = {};
    CardBackTexture = 0;
    DisplayOptions.CardLayout = false;
    ViewGL::TearDown();
  }
  // White faces, red backs, a green table: easy to tell apart.
  void SolidPictures() {
    const unsigned face = SolidTexture(1900, 255, 255, 255);
    for (int s = 1; s <= 4; ++s)
      for (int v = 1; v <= 8; ++v) CardFaceTextures[s][v] = face;
    CardBackTexture = SolidTexture(1901, 220, 20, 20);
    TableTexture = SolidTexture(1902, 20, 120, 20);
  }
  // A dealt table: ten cards in each hand, two in the skat.
  static void Deal() { DealTable(7); }
  // Where a point of the card at (place, index) lands in the window, as
  // the card is drawn: lx, ly are in the card's own frame (its centre 0, 0),
  // the result is a window pixel counted from the top.
  static void Project(int place, int index, float lx, float ly, int& px, int& py) {
    TCardPose p;
    p.Place = place;
    p.Index = index;
    ComputeCardTarget(p, 0, DisplayOptions.CardLayout ? 1.2f : 1.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyTableTransform(static_cast<float>(Round(p.X)), static_cast<float>(Round(p.Y)),
                        static_cast<float>(Round(p.Depth)));
    glRotatef(p.RotX, 1, 0, 0);
    glRotatef(p.RotY, 0, 1, 0);
    glRotatef(p.RotZ, 0, 0, 1);
    GLdouble mv[16], pr[16], wx, wy, wz;
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    gluProject(lx * p.Scale * CardScale, ly * p.Scale * CardScale, 0, mv, pr, vp, &wx, &wy, &wz);
    glLoadIdentity();
    px = static_cast<int>(Round(wx));
    py = kHeight - static_cast<int>(Round(wy));
  }
  static void PointAt(int place, int index, float lx = 0, float ly = 0) {
    Project(place, index, lx, ly, PointerX, PointerY);
  }
};

// The spot light leaves the table's edges darker: a face is any light grey.
bool Whitish(Rgb8 c) {
  return c.r > 100 && c.g > 100 && c.b > 100 && std::abs(c.r - c.b) < 40 && std::abs(c.r - c.g) < 40;
}
bool Reddish(Rgb8 c) { return c.r > 100 && c.g < c.r / 2 && c.b < c.r / 2; }
bool Greenish(Rgb8 c) { return c.g > 60 && c.r < c.g / 2 && c.b < c.g / 2; }

TEST_F(CardsGL, DealtTableShowsFacesOfTheOwnHandAndBacksOfTheOthers) {
  Deal();
  TrickCards.Cards[1] = Players[1].Cards[10];
  Players[1].Count = 9;
  for (bool fan : {true, false}) {
    DisplayOptions.CardLayout = fan;
    RenderTableFrame();
    SaveScreenshot(fan ? "cards_solid_fan" : "cards_solid_flat");
    int x, y;
    for (int i : {1, 5, 10}) {
      Project(cpOwnHand, i, 0, 0, x, y);
      EXPECT_TRUE(Whitish(Pixel(x, y))) << "own " << i << " fan " << fan;
      Project(cpLeftHand, i == 10 ? 9 : i, 0, 0, x, y);
      EXPECT_TRUE(Reddish(Pixel(x, y))) << "left " << i << " fan " << fan;
      Project(cpRightHand, i, 0, 0, x, y);
      EXPECT_TRUE(Reddish(Pixel(x, y))) << "right " << i << " fan " << fan;
    }
    Project(cpSkat, 1, 0, 0, x, y);
    EXPECT_TRUE(Reddish(Pixel(x, y))) << fan;
    Project(cpTrick, 1, 0, 0, x, y);
    EXPECT_TRUE(Whitish(Pixel(x, y))) << fan;
    // Between the cards the table shows.
    EXPECT_TRUE(Greenish(Pixel(kWidth / 2, kHeight * 3 / 5))) << fan;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  // The same table with the generated pictures, for looking at.
  if (LoadCardPictures()) {
    DisplayOptions.CardLayout = true;
    HoveredCard = 4;
    HoverLiftZ = 0.3f;
    HoverTint = true;
    RenderTableFrame();
    SaveScreenshot("cards_dealt_fan");
    DisplayOptions.CardLayout = false;
    HoveredCard = 0;
    CardBodyKind = 4;
    RenderTableFrame();
    SaveScreenshot("cards_dealt_flat_octagon");
  }
}

TEST_F(CardsGL, HoveredCardIsLiftedAndTinted) {
  Deal();
  int x, y, cx, cy;
  Project(cpOwnHand, 5, 0, 0.475f + 0.05f, x, y);  // just above the top edge
  Project(cpOwnHand, 5, 0, 0, cx, cy);
  HoverLiftY = 0.1f;
  HoverTint = true;
  RenderTableFrame();
  EXPECT_TRUE(Greenish(Pixel(x, y)));
  EXPECT_TRUE(Whitish(Pixel(cx, cy)));
  HoveredCard = 5;
  glBlendFunc(GL_ONE, GL_ONE);  // as the text of the frame before leaves it
  RenderTableFrame();
  SaveScreenshot("cards_hover_forward_tint");
  // Moved up its own frame by 0.1: the card now covers the table above its
  // old top edge, and it is tinted blue.
  const Rgb8 lifted = Pixel(x, y);
  EXPECT_FALSE(Greenish(lifted));
  EXPECT_GT(lifted.b, lifted.r + 40);
  const Rgb8 c = Pixel(cx, cy);
  EXPECT_GT(c.b, c.r + 40);
}

TEST_F(CardsGL, PointerOverACardPicksItsHandSlot) {
  Deal();
  for (bool fan : {true, false}) {
    DisplayOptions.CardLayout = fan;
    for (int i = 1; i <= 10; ++i) {
      PointAt(cpOwnHand, i);
      HoveredCard = LastPickHit = 0;
      PickCard();
      EXPECT_EQ(HoveredCard, i) << "fan " << fan;
      EXPECT_EQ(LastPickHit, i);
    }
  }
  // Off all cards, and over the opponents' cards: nothing.
  PointerX = kWidth / 2;
  PointerY = kHeight * 3 / 5;
  PickCard();
  EXPECT_EQ(HoveredCard, 0);
  EXPECT_EQ(LastPickHit, 0);
  PointAt(cpLeftHand, 5);
  PickCard();
  EXPECT_EQ(HoveredCard, 0);
  EXPECT_FALSE(SelectPass);
  // The pick leaves the view's projection as it found it.
  GLdouble proj[16], want[16];
  glGetDoublev(GL_PROJECTION_MATRIX, proj);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(FieldOfView / AspectRatio, AspectRatio, 1, 50);
  glGetDoublev(GL_PROJECTION_MATRIX, want);
  glMatrixMode(GL_MODELVIEW);
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(proj[k], want[k], 1e-6);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CardsGL, CardThatMayNotBePlayedIsNotPickedAndHidesWhatItCovers) {
  // Hearts led in a Pik game: the hearts may be played, the rest not.
  Game.GameType = gtPik;
  ClearCardList(Players[3]);
  const TCard hand[6] = {{WertAs, FarbeHerz},  {WertKoenig, FarbePik}, {Wert10, FarbeHerz},
                         {Wert7, FarbeHerz},   {Wert8, FarbeKaro},     {Wert9, FarbeKaro}};
  for (TCard c : hand) AddCard(Players[3], c);
  AddCard(CurrentTrick, TCard{Wert9, FarbeHerz});
  TrickCards.Cards[1] = CurrentTrick.Cards[1];
  const int want[6] = {1, 0, 3, 4, 0, 0};
  for (int i = 1; i <= 6; ++i) {
    PointAt(cpOwnHand, i);
    PickCard();
    EXPECT_EQ(HoveredCard, want[i - 1]) << i;
  }
  // The right part of card 1 lies under the unplayable card 2: nothing
  // there; the right part of card 3 under the playable card 4 picks 4.
  PointAt(cpOwnHand, 1, 0.25f, 0);
  PickCard();
  EXPECT_EQ(HoveredCard, 0);
  PointAt(cpOwnHand, 3, 0.25f, 0);
  PickCard();
  EXPECT_EQ(HoveredCard, 4);
}

TEST_F(CardsGL, WhileLayingAwayTheSkatCardsArePicked) {
  Deal();
  GameState = gsDruecken;
  Game.Declarer = 3;
  PointAt(cpSkat, 2);
  PickCard();
  EXPECT_EQ(HoveredCard, 14);
  // With two cards in the skat the hand cannot be picked.
  PointAt(cpOwnHand, 5);
  PickCard();
  EXPECT_EQ(HoveredCard, 0);
  // Once a card is taken back, the hand can again.
  RemoveCard(Skat, Skat.Cards[2]);
  PickCard();
  EXPECT_EQ(HoveredCard, 5);
  // Another declarer's skat is not the human's to take.
  Game.Declarer = 1;
  AddCard(Skat, TCard{Wert7, FarbeKaro});
  PointAt(cpSkat, 2);
  PickCard();
  EXPECT_EQ(HoveredCard, 0);
}

// A deal through the engine with the real card moves: every frame of the
// animation is drawn, and afterwards the data hold each card once.
TEST_F(CardsGL, DealtCardsFlyFromTheDeckAndEndInTheHands) {
  InstallVirtualClock(0, 0);
  int frames = 0;
  bool shot = false;
  Hooks.QueueCardMove = QueueCardMove;
  Hooks.PlayCardMoves = PlayCardMoves;
  Hooks.MainLoopStep = [&] {
    ++frames;
    RenderTableFrame();
    if (!shot && frames == 3) {
      // Mid-flight: every card of the deck is on its way.
      EXPECT_TRUE(MovesPlaying);
      EXPECT_EQ(CardMoves.Count, 32);
      SaveScreenshot("cards_dealing_midway");
      shot = true;
    }
    AdvanceVirtualClock(40);
  };
  for (int s = 1; s <= 3; ++s) ClearCardList(Players[s]);
  ClearCardList(Skat);
  DisplayOptions.Dealing = 2;  // all packets fly at once
  GameState = gsReset;
  SeedRandom(3);
  DealCards();
  EXPECT_EQ(frames, 4);  // 150 ms in steps of 40: 40, 80, 120, 160
  EXPECT_FALSE(MovesPlaying);
  EXPECT_EQ(CardMoves.Count, 0);
  std::set<std::pair<int, int>> seen;
  for (int s = 1; s <= 3; ++s) {
    EXPECT_EQ(Players[s].Count, 10);
    for (int i = 1; i <= 10; ++i) seen.insert({Players[s].Cards[i].Farbe, Players[s].Cards[i].Wert});
  }
  EXPECT_EQ(Skat.Count, 2);
  for (int i = 1; i <= 2; ++i) seen.insert({Skat.Cards[i].Farbe, Skat.Cards[i].Wert});
  EXPECT_EQ(Deck.List.Count, 0);
  EXPECT_EQ(seen.size(), 32u);
  GameState = gsTrickPlay;
  RenderTableFrame();
  SaveScreenshot("cards_dealt_after_animation");
  int x, y;
  Project(cpOwnHand, 5, 0, 0, x, y);
  EXPECT_TRUE(Whitish(Pixel(x, y)));
}

// A played card during its flight is drawn at its move's pose, not at its
// hand slot; at the end the engine's update puts it into the trick.
TEST_F(CardsGL, PlayedCardLeavesItsSlotAndLandsInTheTrick) {
  Deal();
  InstallVirtualClock(0, 0);
  int ownX, ownY;
  Project(cpOwnHand, 10, 0, 0, ownX, ownY);
  std::vector<Rgb8> atSlot;
  Hooks.MainLoopStep = [&] {
    RenderTableFrame();
    atSlot.push_back(Pixel(ownX, ownY));
    AdvanceVirtualClock(50);
  };
  const TCard card = Players[3].Cards[10];
  QueueCardMove(cpOwnHand, 10, cpTrick, 3, false, false);
  PlayCardMoves();
  ASSERT_EQ(atSlot.size(), 4u);  // 0, 50, 100, 150 ms; the pass at 200 is not drawn
  EXPECT_TRUE(Whitish(atSlot[0]));   // the first frame shows it where it starts
  EXPECT_FALSE(Whitish(atSlot[2]));  // then it has left its slot
  RemoveCard(Players[3], card);
  TrickCards.Cards[3] = card;
  RenderTableFrame();
  int x, y;
  Project(cpTrick, 3, 0, 0, x, y);
  EXPECT_TRUE(Whitish(Pixel(x, y)));
  EXPECT_FALSE(Whitish(Pixel(ownX, ownY)));
}

// A whole trick through the engine's trick step with the real moves: each
// card flies from its hand into the trick, the gap closes, and the finished
// trick flies to the winner's pile; after every step the data and the frame
// agree.
TEST_F(CardsGL, TrickThroughTheEngineKeepsDataAndPictureTogether) {
  Deal();
  InstallVirtualClock(0, 0);
  int frames = 0;
  Hooks.QueueCardMove = QueueCardMove;
  Hooks.PlayCardMoves = PlayCardMoves;
  Hooks.ClearCardMoves = ClearCardMoves;
  Hooks.MainLoopStep = [&] {
    ++frames;
    RenderTableFrame();
    AdvanceVirtualClock(40);
  };
  for (int s = 1; s <= 3; ++s) {
    Players[s].Kind = skComputer;
    Players[s].SeatNo = s;
    SortHand(Players[s], gtGrand);
  }
  Game.Declarer = 1;
  Game.GameType = gtGrand;
  GameRecord.GameType = gtGrand;
  Game.ToPlay = 1;
  Game.CardsToCome = 2;
  TrickCards.Count = 3;  // as the skat phase leaves it: the trick by seat
  SetGameState(gsTrickPlay);
  int seat = 1;
  for (int k = 1; k <= 3; ++k) {
    const int before = frames;
    Game.TrickStep();
    EXPECT_EQ(frames - before, 4) << k;
    EXPECT_EQ(CardMoves.Count, 0);
    EXPECT_EQ(Players[seat].Count, 9);
    EXPECT_NE(TrickCards.Cards[seat].Wert, 0);
    RenderTableFrame();
    int x, y;
    Project(cpTrick, seat, 0, 0, x, y);
    EXPECT_TRUE(Whitish(Pixel(x, y))) << seat;
    seat = NextSeat(seat);
  }
  SaveScreenshot("cards_trick_played");
  Game.TrickStep();  // the trick goes to its winner
  EXPECT_EQ(CardMoves.Count, 0);
  EXPECT_FALSE(MovesPlaying);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(TrickCards.Cards[s].Wert, 0);
  EXPECT_EQ(AllTricks.Count, 3);
  RenderTableFrame();
  int x, y;
  Project(cpTrick, 3, 0, 0, x, y);
  EXPECT_TRUE(Greenish(Pixel(x, y)));
}

// A letterboxed picture: the pointer goes through the same 4:3 rectangle
// the frame is drawn into.
TEST_F(CardsGL, PickFollowsALetterboxedViewport) {
  Deal();
  glViewport(80, 60, 480, 360);
  form->ViewportX = 80;
  form->ViewportY = 60;
  form->fwidth = 480;
  form->fheight = 360;
  for (int i : {1, 5, 10}) {
    PointAt(cpOwnHand, i);
    PickCard();
    EXPECT_EQ(HoveredCard, i);
  }
}

// A tutorial page: its cards are drawn (a marked one tinted, one face down,
// one at a table place) and the deck pile is not.
TEST_F(CardsGL, TutorialCardsReplaceTheDeck) {
  FillDeck(Deck);
  for (int s = 1; s <= 3; ++s) ClearCardList(Players[s]);
  ClearCardList(Skat);
  int deckX, deckY;
  Project(cpDeck, 32, 0, 0, deckX, deckY);
  RenderTableFrame();
  EXPECT_TRUE(Reddish(Pixel(deckX, deckY)));

  TutorialRunning = true;
  TutorialCardCount = 3;
  TutorialCards[1] = {WertAs, FarbeHerz, 200, 480, 0, 0};  // face up at (200, 300)
  TutorialCards[2] = {WertAs, FarbePik, 500, 480, 2, 0};   // face down at (500, 300)
  TutorialCards[3] = {Wert7, FarbeKaro, -cpOwnHand, 5, 1, 0};  // marked, at hand slot 5
  RenderTableFrame();
  SaveScreenshot("cards_tutorial_page");
  TutorialRunning = false;
  TutorialCardCount = 0;
  EXPECT_TRUE(Greenish(Pixel(deckX, deckY)));
  auto at = [&](float x, float y, float depth) {
    glLoadIdentity();
    ApplyTableTransform(x, y, depth);
    GLdouble mv[16], pr[16], wx, wy, wz;
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    gluProject(0, 0, 0, mv, pr, vp, &wx, &wy, &wz);
    glLoadIdentity();
    return Pixel(static_cast<int>(Round(wx)), kHeight - static_cast<int>(Round(wy)));
  };
  EXPECT_TRUE(Whitish(at(200, 300, -2)));
  EXPECT_TRUE(Reddish(at(500, 300, -3)));
  int x, y;
  Project(cpOwnHand, 5, 0, 0, x, y);
  const Rgb8 marked = Pixel(x, y);
  EXPECT_GT(marked.b, marked.r + 40);
}

}  // namespace
