// Ids of the shell's dialogs, given out by BuildDialogs in creation order
// (0 until it has run).
#pragma once

extern int DlgMessage;    // the message box: 1 title, 2 text, 3 " Ok"
extern int DlgYesNo;      // the yes/no box: 1 title, 2 text, 3 " Ja", 4 " Nein"
extern int DlgHandSlots;  // keyboard card choice: element e is hand slot e - 2
