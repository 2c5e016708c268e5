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

namespace {

constexpr int kErrLineChars = 47;

// The label wraps by itself and knows no line breaks; a wrapper error puts
// a CR between its source and its text. Each break becomes blanks up to the
// end of the label's line, so what follows starts a line of its own.
std::string BreakLines(const std::string& message) {
  std::string out;
  std::size_t pos = 0;
  while (true) {
    std::size_t br = message.find_first_of("\r\n", pos);
    std::string seg = message.substr(pos, br == std::string::npos ? std::string::npos : br - pos);
    if (br == std::string::npos) {
      out += seg;
      break;
    }
    std::vector<std::string> lines = LabelLines(seg, kErrLineChars);
    if (lines.empty()) lines.emplace_back();
    for (std::size_t i = 0; i < lines.size(); ++i) out += lines[i];
    if (lines.back().size() < kErrLineChars) out.append(kErrLineChars - lines.back().size(), ' ');
    pos = br + 1;
    if (message[br] == '\r' && pos < message.size() && message[pos] == '\n') ++pos;
  }
  return out;
}

}  // namespace

void TPLXApplication::ShowErrorDialog(const std::string& raw) {
  const std::string message = BreakLines(raw);
  const int n = static_cast<int>(message.size() / kErrLineChars);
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
