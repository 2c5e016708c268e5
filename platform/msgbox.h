// The native message box: SDL's, or a line on stderr when there is no
// display (tests, headless runs), so it never blocks a run without a user.
#pragma once

#include <string>

enum class MsgBoxKind { Info, Warning, Error };

// Shows the box and waits for OK. Texts are Windows-1252 bytes.
void ShowNativeMessage(const std::string& title, const std::string& text,
                       MsgBoxKind kind = MsgBoxKind::Info);

// Error box with a single "Abbrechen" button, for errors after which the
// program ends; without a display it prints.
void ShowNativeAbort(const std::string& title, const std::string& text);

// Yes/No box; without a display it prints and returns defaultYes.
bool AskNativeYesNo(const std::string& title, const std::string& text, bool defaultYes);

// Forces the headless form (stderr) even when a display exists; tests set it.
void SetNativeMessagesHeadless(bool headless);

// Windows-1252 to UTF-8, for handing game text to UTF-8 APIs (SDL, stderr).
std::string Cp1252ToUtf8(const std::string& s);
