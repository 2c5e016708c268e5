// Ids of the shell's dialogs, given out by BuildDialogs in creation order
// (0 until it has run).
#pragma once

extern int DlgMessage;      // message box: 1 title, 2 text, 3 " Ok"
extern int DlgYesNo;        // yes/no box: 1 title, 2 text, 3 " Ja", 4 " Nein"
extern int DlgGameChoice;   // 2 label, 3 "Kein Spiel", 4..9 "Kreuz" .. "Null"
extern int DlgAnnounce;     // 2 label, 3..6 "Nichts ansagen" .. "Offen spielen"
extern int DlgHandSlots;    // keyboard card choice: element e is hand slot e - 2
extern int DlgDiscardBar;   // 1 "Ja", 2 "Fertig mit Drücken ?"
extern int DlgQuestionBar;  // 1 "Ja", 2 "Nein", 3 the question
