// The message protocol: frames, tokens, sending and receiving over the
// session, the loop over the waiting messages, the dispatcher and the logs.
#include "netw/Netw.h"

#include <cstdio>
#include <cstring>

TSkatNetwork SkatNetwork;
std::unique_ptr<TLumNetwork> Network;
// 0 outside the lobby, 1 once the lobby is open, 2 after a session was hosted or joined. Only in
// state 2 does PollNetwork go on to process messages.
int NetState = 0;
int NetPolling = 0;
const TGUID NetworkAppGuid = {0x0ABB88FC, 0xBFF2, 0x4CCD,
                              {0x90, 0x95, 0x52, 0x86, 0x2F, 0x7E, 0x2A, 0x45}};
const TGUID NullGuid = {};

std::array<std::uint8_t, NetBufferSize> RecvBuffer{};
// Size and buffer outlast a receive: when nothing new arrives, ReceiveNetMessage decodes the same
// bytes again, which ProcessNetMessages relies on to end its loop.
std::uint32_t RecvSize = 0;
std::uint32_t RecvFromID = 0;
std::uint32_t RecvToID = 0;
std::string CurrentMessage;
std::string PreviousMessage;

namespace {
std::FILE* ReceiveLog = nullptr;  // protok.txt
std::FILE* SendLog = nullptr;     // proraus.txt

void AppendLine(std::FILE* f, const std::string& text) {
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fwrite("\r\n", 1, 2, f);
  std::fflush(f);
}
}  // namespace

// --- Frame and tokens ------------------------------------------------------------

std::string NetFrame(const std::string& payload) {
  return "k" + std::to_string(payload.size()) + "|" + payload;
}

// For "k6|d|2|1|" the bar is at index 2 and n is 6, so the six characters from index 3 come back.
// Text beyond the stated length is cut off, and a malformed header gives an empty payload.
std::string UnframeText(const std::string& text) {
  if (text.empty() || text[0] != 'k') return {};
  const std::size_t bar = text.find('|', 1);
  if (bar == std::string::npos) return {};
  std::int32_t n = 0;
  if (!ParseNetNumber(text.substr(1, bar - 1), n) || n < 0) return {};
  return text.substr(bar + 1, static_cast<std::size_t>(n));
}

// Dropping the bytes below 32 also strips the zero bytes that SendFrame puts around the frame.
void BytesToText(const std::uint8_t* buffer, std::size_t size, std::string& s) {
  s.clear();
  for (std::size_t i = 0; i < size; ++i)
    if (buffer[i] >= 32) s += static_cast<char>(buffer[i]);
}

void NextToken(std::string& s, std::string& token) {
  const std::size_t bar = s.find('|');
  if (bar == std::string::npos) {
    token = s;
    s.clear();
  } else {
    token = s.substr(0, bar);
    s.erase(0, bar + 1);
  }
  // An empty field and exhausted input both read as "0", so a token is never empty and its first
  // character can be indexed.
  if (token.empty()) token = "0";
}

bool ParseNetNumber(const std::string& token, std::int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) {
    negative = token[i] == '-';
    ++i;
  }
  const std::size_t digits = token.size() - i;
  // Nine digits at most keep the value within 32 bits. On failure the caller's value stays
  // untouched.
  if (digits == 0 || digits > 9) return false;
  std::int32_t v = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
    v = v * 10 + (token[i] - '0');
  }
  value = negative ? -v : v;
  return true;
}

// 18 becomes 118, the letter 'v'. The value 24 would become 124, the separator '|', and values
// below -68 would land under 32 and be lost in BytesToText.
char ByteCode(int value) { return static_cast<char>(static_cast<std::uint8_t>((value + 100) & 0xFF)); }

// The unsigned step matters where char is signed: 155 travels as byte 255, which would otherwise
// read as -1.
int ByteValue(char c) { return static_cast<int>(static_cast<std::uint8_t>(c)) - 100; }

std::string NetSafeName(const std::string& name) {
  std::string s = name;
  for (char& c : s) {
    // One byte replaces one byte, so the name keeps its length but can no longer split into two
    // tokens.
    if (c == '|') c = '\xA6';  // broken bar
    else if (static_cast<std::uint8_t>(c) < 32) c = ' ';
  }
  return s;
}

// --- Logs ------------------------------------------------------------------------

void OpenNetworkLogs(const std::string& dataDir) {
  // Closing first lets the lobby be opened repeatedly without leaking handles; "wb" then starts
  // both logs empty.
  CloseNetworkLogs();
  ReceiveLog = std::fopen((dataDir + "/protok.txt").c_str(), "wb");
  SendLog = std::fopen((dataDir + "/proraus.txt").c_str(), "wb");
}

void CloseNetworkLogs() {
  if (ReceiveLog) std::fclose(ReceiveLog);
  if (SendLog) std::fclose(SendLog);
  ReceiveLog = SendLog = nullptr;
}

void NoteDroppedMessage(const std::string& why, const std::string& payload) {
  AppendErrorLog("Netzwerknachricht verworfen (" + why + "): " + payload);
}

// --- Sending and receiving ------------------------------------------------------

void SendFrame(std::int32_t fromID, const std::string& frame) {
  if (frame.size() > NetMaxFrame) throw ERangeError("network frame too long");
  std::array<std::uint8_t, NetBufferSize> buffer{};
  std::memcpy(buffer.data() + 4, frame.data(), frame.size());
  // Four zero bytes lead and one trails, so a 9-byte frame goes out as 14 bytes.
  if (Network)
    Network->Send(static_cast<DPID>(fromID), 0, buffer.data(), static_cast<int>(frame.size() + 5));
}

void SendNetMessage(const std::string& payload) {
  const std::string frame = NetFrame(payload);
  SendFrame(SkatNetwork.PlayerID, frame);
  // Logged after sending, so a frame that throws in SendFrame is not recorded.
  AppendLine(SendLog, frame);
}

void ReceiveNetMessage(std::string& msg) {
  if (Network) {
    DPID from = 0, to = 0;
    std::uint32_t size = NetBufferSize;
    bool got = Network->Receive(from, to, RecvBuffer.data(), size);
    // A message too large for the buffer is refused; asking again lets the
    // session drop it and hand over the one behind it.
    for (int tries = 0; got && size > NetBufferSize && tries < 4; ++tries) {
      NoteDroppedMessage("zu lang, " + std::to_string(size) + " Bytes", "");
      size = NetBufferSize;
      got = Network->Receive(from, to, RecvBuffer.data(), size);
    }
    if (got && size <= NetBufferSize) {
      RecvSize = size;
      RecvFromID = from;
      RecvToID = to;
    }
  }
  std::string text;
  BytesToText(RecvBuffer.data(), RecvSize, text);
  msg = UnframeText(text);
  AppendLine(ReceiveLog, msg);
}

// A message equal to its predecessor is not dispatched and ends the loop; anything behind it waits
// for the next call. The body runs at least once, even with NetworkActive false.
void ProcessNetMessages() {
  int count = 0;
  do {
    PreviousMessage = CurrentMessage;
    ReceiveNetMessage(CurrentMessage);
    // A handler may wait at a sync point and re-enter this function, so both message globals can
    // have changed when it returns.
    if (CurrentMessage != PreviousMessage) DispatchNetMessage(CurrentMessage);
    ++count;
  } while (CurrentMessage != PreviousMessage && count <= 300 && NetworkActive);
}

void DispatchNetMessage(const std::string& payload) {
  std::string rest = payload;
  std::string kind;
  NextToken(rest, kind);
  // Messages only the host sends start games and set the rules and the
  // deck; on the host itself they come from nobody it trusts.
  const bool hostOnly = kind[0] == MsgStartSeries || kind[0] == MsgNextGame ||
                        kind[0] == MsgRules || kind[0] == MsgDeck;
  if (hostOnly && SkatNetwork.IsHost) {
    NoteDroppedMessage("nur der Gastgeber sendet sie", payload);
    return;
  }
  switch (kind[0]) {
    // Returns only after the first sync point and the deal, or a stop request; messages arriving
    // meanwhile are handled inside this call.
    case MsgStartSeries: StartNetworkGame(true); break;
    case MsgNextGame: StartNetworkGame(false); break;
    // Handlers get the whole payload, kind included, and skip that first token themselves.
    case MsgSeatInfo: ReceiveSeatInfo(payload); break;
    case MsgRules: ReceiveRules(payload); break;
    case MsgDeck: ReceiveDeck(payload); break;
    case MsgDecision: ReceiveDecision(payload); break;
    case MsgSyncReached: ReceiveSyncReached(payload); break;
    default: break;  // empty payloads and kinds of no meaning here
  }
}
