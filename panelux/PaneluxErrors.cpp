// The application-wide error handling: every exception that leaves a
// message or event handler is appended to errors.txt and shown in the
// toolkit's own error dialog, and the program goes on.
#include "panelux/Panelux.h"

void TPLXApplication::pException(const std::exception& E) { pException(std::string(E.what())); }

void TPLXApplication::pException(const std::string& message) {
  AppendErrorLog(message);
  ShowErrorDialog(message);
}

void TPLXApplication::sException(const std::string& msg) { pException(msg); }

void TPLXApplication::exceptme(const std::string& msg) { ShowErrorDialog(msg); }

void TPLXApplication::ShowErrorDialog(const std::string& message) {
  const int n = static_cast<int>(message.size() / 47);
  TPLXDialog& dlg = Dialog(ErrDialog);
  dlg.Height = 140 + 22 * n;
  dlg.Y = 230 - 11 * n;
  Element(ErrDialog, ErrOk).Y = 95 + 22 * n;
  Element(ErrDialog, ErrText).Caption = message;
  CallDialog(ErrDialog);
}

bool TPLXApplication::RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    pException(e);
  } catch (...) {
    pException(std::string("Unbekannter Fehler"));
  }
  return false;
}
