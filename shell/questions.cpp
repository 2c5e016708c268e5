// The human's questions at the table: the bid and take-skat bar, the yes/no
// box of the other decision points, the game choice, the announcement and
// the discard bar. Each is the modal pattern: show, wait in frame steps
// until an answer or a stop, hide.
#include "shell/Unit1.h"

#include "shell/dialogs.h"
#include "shell/options.h"

std::int32_t PickedCard = 0;

namespace {
// The answer came from a real click, not from self-play's automatic "yes".
bool g_autoAnswered = false;

void WaitForAnswerInFrames() {
  do {
    MainLoopStep();
  } while (!QuestionAnswered() && !StopRequested());
}

// The clicked element's id, 0 after a stop or an automatic answer.
int ClickedId() {
  int id = QuestionAnswer;
  bool automatic = g_autoAnswered;
  QuestionAnswer = AnswerPending;
  if (id == AnswerPending || automatic) return 0;
  return id;
}
}  // namespace

void NoteAutomaticAnswer(bool automatic) { g_autoAnswered = automatic; }

bool AskQuestionBar(const std::string& text, bool suggestYes) {
  glApp->ChangeCaption(DlgQuestionBar, 3, text);
  glApp->ShowDialog(DlgQuestionBar);
  FocusHint(DlgQuestionBar, suggestYes ? 1 : 2);
  QuestionAnswer = AnswerPending;
  WaitForAnswerInFrames();
  glApp->HideDialog(DlgQuestionBar);
  int answer = QuestionAnswer;
  QuestionAnswer = AnswerPending;
  return answer == AnswerYes;
}

bool AskYesNo(const std::string& text, bool suggestYes) {
  SuggestedAnswer = suggestYes ? 3 : 4;
  return AskQuestion("", text) == AnswerYes;
}

int AskGameChoice(const std::string& label, bool nullEnabled, int focusElement) {
  QuestionAnswer = AnswerPending;
  glApp->SetCaption(DlgGameChoice, 2, label);
  glApp->SetEnabled(DlgGameChoice, 9, nullEnabled);
  glApp->ShowDialog(DlgGameChoice);
  if (focusElement != 0) FocusHint(DlgGameChoice, focusElement);
  WaitForAnswerInFrames();
  glApp->HideDialog(DlgGameChoice);
  return ClickedId();
}

int AskAnnouncement(const std::array<bool, 4>& enabled, int focusElement) {
  for (int k = 0; k < 4; ++k) glApp->SetEnabled(DlgAnnounce, 3 + k, enabled[k]);
  QuestionAnswer = AnswerPending;
  glApp->ShowDialog(DlgAnnounce);
  if (focusElement != 0) FocusHint(DlgAnnounce, focusElement);
  WaitForAnswerInFrames();
  glApp->HideDialog(DlgAnnounce);
  return ClickedId();
}

void OpenDiscardBar() {
  glApp->CallDialog(DlgDiscardBar);
  QuestionAnswer = AnswerPending;
  PickedCard = 0;
}

int WaitDiscardPick(bool confirmEnabled, int hintSlot, bool focusConfirm) {
  glApp->SetEnabled(DlgDiscardBar, 1, confirmEnabled);
  AwaitingPick = true;
  glApp->Dialog(DlgHandSlots).Visible = true;
  if (hintSlot != 0) ShowCardHint(hintSlot);
  if (focusConfirm) FocusHint(DlgDiscardBar, 1);
  do {
    MainLoopStep();
  } while (PickedCard == 0 && !StopRequested() && !QuestionAnswered());
  glApp->Dialog(DlgHandSlots).Visible = false;
  AwaitingPick = false;
  int pick = PickedCard;
  PickedCard = 0;
  if (pick != 0) return pick;
  // "Ja" counts only while it is enabled; any other answer is forgotten so
  // the next pass waits again instead of running on.
  if (!confirmEnabled) QuestionAnswer = AnswerPending;
  return 0;
}

void CloseDiscardBar() {
  glApp->HideDialog(DlgDiscardBar);
  QuestionAnswer = AnswerPending;
}
