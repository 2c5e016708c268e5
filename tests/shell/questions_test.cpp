/*
 * Checks the calls that put a question to the player and wait for the answer. Such a call blocks
 * and draws frames while it waits, so the answer has to come from inside a frame: the fixture's
 * DrawFrame counts it and runs onFrame, which checks the open dialog and then sets QuestionAnswer,
 * PickedCard or GameState. After the call the tests look at the result, the closed dialog and the
 * globals it must leave reset.
 */
#include "shell_fixture.h"

#include "engine/unitgame.h"

namespace {
class Questions : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    BuildBoxes();
    GameState = gsBidding;
    ShellCalls.DrawFrame = [this] {
      ++frames;
      // onFrame is looked up at each frame, so a test can swap it between questions; it may also
      // be empty, as in self-play.
      if (onFrame) onFrame();
    };
  }
  int frames = 0;
  std::function<void()> onFrame;
};
}  // namespace

TEST_F(Questions, BidBarShowsTheQuestionFocusesTheSuggestionAndTakesTheClick) {
  GameOptions.HintsOn = GameOptions.SuggestGame = true;
  onFrame = [&] {
    EXPECT_TRUE(glApp->Dialog(DlgQuestionBar).Visible);
    EXPECT_EQ(glApp->ReadCaption(DlgQuestionBar, 3), "20 Reizen ?");
    EXPECT_EQ(glApp->kcEIndex, 2);  // the computer would say no
    // The checks above run in three frames before the answer comes; the count of 3 afterwards
    // shows that no further frame is drawn.
    if (frames == 3) QuestionAnswer = AnswerYes;
  };
  EXPECT_TRUE(AskQuestionBar("20 Reizen ?", false));
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(glApp->Dialog(DlgQuestionBar).Visible);
  EXPECT_EQ(QuestionAnswer, AnswerPending);

  onFrame = [&] { QuestionAnswer = AnswerNo; };
  EXPECT_FALSE(hook::AskQuestionBar("22 Reizen ?", true));
  // The suggestion here is yes, so the false result comes from the stop and not from the suggested
  // answer.
  onFrame = [&] { GameState = gsQuitRequested; };
  EXPECT_FALSE(hook::AskQuestionBar("23 Reizen ?", true));  // a stop answers no
}

TEST_F(Questions, YesNoBoxCarriesTheSuggestionAndAnswersYesOnlyForJa) {
  GameOptions.HintsOn = false;
  onFrame = [&] { QuestionAnswer = AnswerYes; };
  EXPECT_TRUE(hook::AskYesNo("Grand Hand spielen?", true));
  EXPECT_EQ(SuggestedAnswer, 3);  // hints off: left for the next question
  GameOptions.HintsOn = GameOptions.SuggestGame = true;
  onFrame = [&] {
    EXPECT_EQ(glApp->kcDIndex, DlgYesNo);
    EXPECT_EQ(glApp->kcEIndex, 4);
    QuestionAnswer = AnswerNo;
  };
  // A suggestion of no focuses element 4, where yes gave the code 3. With hints on it is used up,
  // so SuggestedAnswer is back at 0.
  EXPECT_FALSE(hook::AskYesNo("Kontra geben?", false));
  EXPECT_EQ(SuggestedAnswer, 0);
}

TEST_F(Questions, GameChoiceGivesTheClickedButtonAndNothingForAStopOrSelfPlay) {
  GameState = gsDeclaration;
  onFrame = [&] {
    EXPECT_EQ(glApp->ReadCaption(DlgGameChoice, 2), "48 sind gereizt");
    EXPECT_FALSE(glApp->isEnabled(DlgGameChoice, 9));
    QuestionAnswer = 6;  // "Herz"
  };
  EXPECT_EQ(hook::GameChoice("48 sind gereizt", false, 0), 6);
  EXPECT_FALSE(glApp->Dialog(DlgGameChoice).Visible);

  // Self-play's automatic "yes" has the code of the "Herz" button: not a click.
  StatisticsMode = true;
  SelfPlayGames = 10;
  onFrame = nullptr;
  EXPECT_EQ(hook::GameChoice("18 sind gereizt", true, 0), 0);
  StatisticsMode = false;

  onFrame = [&] { GameState = gsQuitRequested; };
  EXPECT_EQ(hook::GameChoice("18 sind gereizt", true, 4), 0);
  EXPECT_EQ(QuestionAnswer, AnswerPending);
}

TEST_F(Questions, AnnouncementEnablesItsButtonsAndGivesTheClick) {
  GameState = gsDeclaration;
  GameOptions.HintsOn = GameOptions.SuggestGame = true;
  onFrame = [&] {
    EXPECT_FALSE(glApp->isEnabled(DlgAnnounce, 3));
    EXPECT_FALSE(glApp->isEnabled(DlgAnnounce, 4));
    EXPECT_FALSE(glApp->isEnabled(DlgAnnounce, 5));
    EXPECT_TRUE(glApp->isEnabled(DlgAnnounce, 6));
    EXPECT_EQ(glApp->kcEIndex, 6);
    QuestionAnswer = 6;
  };
  // The four flags belong to elements 3 to 6 in order, so only 6 is enabled; the last argument is
  // the element to focus.
  EXPECT_EQ(hook::Announce({false, false, false, true}, 6), 6);
  EXPECT_FALSE(glApp->Dialog(DlgAnnounce).Visible);
}

TEST_F(Questions, DiscardPickWaitsForACardAndTakesJaOnlyWhileEnabled) {
  GameState = gsDruecken;
  hook::OpenDiscardBar();
  EXPECT_TRUE(glApp->Dialog(DlgDiscardBar).Visible);
  onFrame = [&] {
    EXPECT_TRUE(AwaitingPick);
    EXPECT_TRUE(glApp->Dialog(DlgHandSlots).Visible);
    if (frames == 2) PickedCard = 4;
  };
  EXPECT_EQ(hook::WaitDiscardPick(false, 7, false), 4);
  EXPECT_EQ(HintedCard, 7);
  EXPECT_FALSE(glApp->isEnabled(DlgDiscardBar, 1));
  EXPECT_FALSE(AwaitingPick);
  EXPECT_FALSE(glApp->Dialog(DlgHandSlots).Visible);
  EXPECT_EQ(PickedCard, 0);

  // A stray answer while "Ja" is disabled is forgotten.
  onFrame = [&] { QuestionAnswer = AnswerYes; };
  EXPECT_EQ(hook::WaitDiscardPick(false, 0, false), 0);
  EXPECT_EQ(QuestionAnswer, AnswerPending);

  GameOptions.HintsOn = GameOptions.SuggestCard = GameOptions.SuggestGame = true;
  onFrame = [&] {
    EXPECT_EQ(glApp->kcDIndex, DlgDiscardBar);
    EXPECT_EQ(glApp->kcEIndex, 1);
    QuestionAnswer = AnswerYes;  // "Ja" with both cards in the skat
  };
  // This call returns 0 on a yes just as the one before did. QuestionAnswer tells them apart: it
  // stays AnswerYes when "Ja" was enabled, until CloseDiscardBar clears it.
  EXPECT_EQ(hook::WaitDiscardPick(true, 0, true), 0);
  EXPECT_EQ(QuestionAnswer, AnswerYes);
  hook::CloseDiscardBar();
  EXPECT_FALSE(glApp->Dialog(DlgDiscardBar).Visible);
  EXPECT_EQ(QuestionAnswer, AnswerPending);
}
