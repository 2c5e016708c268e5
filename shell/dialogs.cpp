#include "shell/dialogs.h"

int DlgMessage = 0;
int DlgYesNo = 0;
int DlgGameChoice = 0;
int DlgAnnounce = 0;
int DlgHandSlots = 0;
int DlgDiscardBar = 0;
int DlgQuestionBar = 0;
