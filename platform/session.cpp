/*
 * Runs multiplayer sessions over IPv4: a host answers UDP searches and relays messages over TCP,
 * and its guests talk to the host alone. The sockets do not block; Pump moves discovery, new
 * connections and peer traffic forward, and calls that need an answer pump while they wait.
 * Received bytes are cut into length-prefixed records and handed to the host or guest handler
 * according to the state. The handlers change the player list, inbox and event queue, which the
 * caller then drains. A service has to be initialized, then host or join, before it can create
 * players and send.
 */
#include "platform/session.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/rtl.h"

namespace session {

namespace {

// Wire tags and record kinds. Every record is u32 length, then the kind byte
// and its body; the length counts kind and body.
constexpr std::uint32_t SearchMagic = 0x51534B53;  // "SKSQ"
constexpr std::uint32_t AnswerMagic = 0x41534B53;  // "SKSA"
constexpr std::uint32_t HelloMagic = 0x48534B53;   // "SKSH"
constexpr std::uint32_t WireVersion = 1;
// A search is padded to this size so that an answer is never much larger
// than the datagram that asked for it.
constexpr std::size_t SearchSize = 160;

// These numbers travel as the fifth byte of a record. Changing one makes two differing builds
// misread each other even though WireVersion still matches.
enum : std::uint8_t {
  RecHello = 1,    // guest: magic, version, instance, application
  RecWelcome = 2,  // host: session description
  RecRefuse = 3,   // host: reason
  RecPlayers = 4,  // host: the player list
  RecCreate = 5,   // guest: request number, name
  RecCreated = 6,  // host: request number, result, id
  RecDestroy = 7,  // guest: id
  RecData = 8,     // both: from, to, bytes
};

// Connections that have not said hello yet count towards this limit too.
constexpr int MaxPeers = 8;                  // guests a host keeps at once
constexpr int HandshakeMs = 5000;            // a guest must say hello by then
// Bounds the unsent bytes of one peer, whereas MaxInboxBytes bounds the waiting messages of a
// whole service. Both come to 16,777,216 bytes.
constexpr std::size_t MaxOutBytes = 16u << 20;
constexpr std::size_t MaxInboxBytes = 16u << 20;
constexpr std::size_t MaxEvents = 256;
constexpr int KnownForMs = 5000;             // a found session stays listed this long

// The steady clock does not jump when the system time is set, so deadlines and ages stay correct.
std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// A function-local static is built at its first use, so a Service that is itself a global object
// can register during start-up.
std::vector<Service*>& AllServices() {
  static std::vector<Service*> all;
  return all;
}

Settings& TheSettings() {
  static Settings s = DefaultSettings();
  return s;
}

// The raw memory bytes serve as a lookup key inside this process; PutGuid is what defines the form
// on the wire.
std::string GuidKey(const TGUID& g) {
  return std::string(reinterpret_cast<const char*>(&g), sizeof g);
}

bool IsZero(const TGUID& g) {
  static const TGUID zero;
  return std::memcmp(&g, &zero, sizeof g) == 0;
}

TGUID NewGuid() {
  std::random_device rd;
  TGUID g;
  std::uint8_t* b = reinterpret_cast<std::uint8_t*>(&g);
  for (std::size_t i = 0; i < sizeof g; i += 4) {
    std::uint32_t r = rd();
    std::memcpy(b + i, &r, 4);
  }
  return g;
}

// Written field by field, so the 16 bytes come out the same whatever the machine's byte order.
// GetGuid must read the fields in the same order.
void PutGuid(ByteWriter& w, const TGUID& g) {
  w.u32(g.D1);
  w.u16(g.D2);
  w.u16(g.D3);
  for (std::uint8_t b : g.D4) w.u8(b);
}

TGUID GetGuid(ByteReader& r) {
  TGUID g;
  g.D1 = r.u32();
  g.D2 = r.u16();
  g.D3 = r.u16();
  for (std::uint8_t& b : g.D4) b = r.u8();
  return g;
}

// Unlike ByteWriter::shortString this adds no filler: "abc" takes 4 bytes. GetString is its
// counterpart and raises ERangeError when the length byte promises more than the record holds.
void PutString(ByteWriter& w, const std::string& s, std::size_t max) {
  std::size_t n = std::min({s.size(), max, std::size_t{255}});
  w.u8(static_cast<std::uint8_t>(n));
  w.bytes.insert(w.bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string GetString(ByteReader& r) {
  std::size_t n = r.u8();
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(r.u8()));
  return s;
}

// The field order is the wire format and has to match GetDesc. The same layout serves both the
// search answer and the welcome record.
void PutDesc(ByteWriter& w, const SessionDesc& d) {
  w.i32(d.Flags);
  w.i32(d.MaxPlayers);
  w.i32(d.CurrentPlayers);
  PutGuid(w, d.Instance);
  PutGuid(w, d.Application);
  for (std::uint32_t u : d.User) w.u32(u);
  PutString(w, d.Name, MaxSessionNameLength);
}

SessionDesc GetDesc(ByteReader& r) {
  SessionDesc d;
  d.Flags = r.i32();
  d.MaxPlayers = r.i32();
  d.CurrentPlayers = r.i32();
  d.Instance = GetGuid(r);
  d.Application = GetGuid(r);
  for (std::uint32_t& u : d.User) u = r.u32();
  // The name comes from another machine, so it is cleaned again here, whatever the sender did.
  d.Name = CleanName(GetString(r), MaxSessionNameLength);
  return d;
}

// Takes dotted IPv4 text, not host names. The result is in network byte order, as MakeAddr expects
// it, while ports are passed around in host order.
bool ParseAddress(const std::string& text, std::uint32_t& addr) {
  in_addr a{};
  if (inet_pton(AF_INET, text.c_str(), &a) != 1) return false;
  addr = a.s_addr;
  return true;
}

sockaddr_in MakeAddr(std::uint32_t addr, std::uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = addr;
  sa.sin_port = htons(port);
  return sa;
}

// The pump loops depend on the non-blocking flag: they read until the call fails, and on a
// blocking socket that last read would hang the program.
int OpenSocket(int type) {
  return ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::uint16_t LocalPort(int fd) {
  if (fd < 0) return 0;
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohs(sa.sin_port);
}

// A session connection: no Nagle delay for the small game messages, and
// keep-alive probes so that a machine that vanishes without closing (power
// gone, cable out) is noticed within about half a minute.
void TuneStream(int fd) {
  int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  // The first probe goes out after 10 idle seconds, then three come 5 seconds apart: 10 + 3 x 5 =
  // 25 seconds until a silent machine counts as gone.
  int idle = 10, interval = 5, count = 3;
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

// The whole text must be a number from 0 to 65535. "31770x" or "70000" gives the fallback, while
// "0" is accepted and lets the system pick a port when it is bound.
std::uint16_t EnvPort(const char* name, std::uint16_t fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  if (*end != 0 || n < 0 || n > 65535) return fallback;
  return static_cast<std::uint16_t>(n);
}

}  // namespace

// One TCP connection with its buffers. In holds received bytes up to an incomplete record, and Out
// holds queued bytes of which the first OutPos are already sent. Dropping a peer just marks it
// Dead and closes the socket; the object stays until PumpPeers sweeps, so code further up the call
// chain may still refer to it.
struct Service::Peer {
  int Fd = -1;
  bool Connecting = false;  // guest: connect still in progress
  bool Joined = false;      // host: the guest has said hello
  bool Dead = false;
  std::int64_t OpenedMs = 0;
  std::vector<std::uint8_t> In;
  std::vector<std::uint8_t> Out;
  std::size_t OutPos = 0;
};

// Drops control characters and cuts to max bytes. The unsigned cast matters: where char is signed,
// bytes from 128 up would otherwise compare as below 32 and vanish from the name.
std::string CleanName(const std::string& name, std::size_t max) {
  std::string s;
  for (char c : name) {
    unsigned char b = static_cast<unsigned char>(c);
    if (b < 32 || b == 127) continue;
    if (s.size() >= max) break;
    s.push_back(c);
  }
  return s;
}

// Offers two connections, the local network and this computer alone. The environment variables can
// replace the first one's addresses and the ports of both.
Settings DefaultSettings() {
  Settings s;
  Connection lan;
  lan.Name = "Lokales Netzwerk (TCP/IP)";
  lan.BindAddress = "0.0.0.0";
  lan.SearchAddresses = {"255.255.255.255", "127.0.0.1"};
  lan.DiscoveryPort = 31770;
  lan.SessionPort = 0;
  if (const char* b = std::getenv("SKAT_NET_BIND"); b && *b) lan.BindAddress = b;
  if (const char* t = std::getenv("SKAT_NET_SEARCH"); t && *t) {
    lan.SearchAddresses.clear();
    std::string all = t;
    std::size_t start = 0;
    while (start <= all.size()) {
      std::size_t comma = all.find(',', start);
      if (comma == std::string::npos) comma = all.size();
      if (comma > start) lan.SearchAddresses.push_back(all.substr(start, comma - start));
      start = comma + 1;
    }
  }
  lan.DiscoveryPort = EnvPort("SKAT_NET_DISCOVERY_PORT", lan.DiscoveryPort);
  lan.SessionPort = EnvPort("SKAT_NET_SESSION_PORT", lan.SessionPort);

  Connection local;
  local.Name = "Dieser Computer";
  local.BindAddress = "127.0.0.1";
  local.SearchAddresses = {"127.0.0.1"};
  local.DiscoveryPort = lan.DiscoveryPort;
  local.SessionPort = lan.SessionPort;
  s.Connections = {lan, local};
  return s;
}

const Settings& CurrentSettings() { return TheSettings(); }
void SetSettings(const Settings& s) { TheSettings() = s; }

std::vector<std::uint8_t> PackConnection(const Connection& c) {
  ByteWriter w;
  w.u32(WireVersion);
  PutString(w, c.Name, 255);
  PutString(w, c.BindAddress, 255);
  // The count byte and the loop below share the limit of 255, so the count always equals the
  // number of strings that follow.
  w.u8(static_cast<std::uint8_t>(std::min<std::size_t>(c.SearchAddresses.size(), 255)));
  for (std::size_t i = 0; i < c.SearchAddresses.size() && i < 255; ++i)
    PutString(w, c.SearchAddresses[i], 255);
  w.u16(c.DiscoveryPort);
  w.u16(c.SessionPort);
  return w.bytes;
}

// Reads into a local object and assigns it at the very end, so c keeps its old value on failure. A
// wrong version, an unusable bind address, missing bytes and leftover bytes all give false.
bool UnpackConnection(const std::vector<std::uint8_t>& data, Connection& c) {
  try {
    ByteReader r(data);
    if (r.u32() != WireVersion) return false;
    Connection out;
    out.Name = GetString(r);
    out.BindAddress = GetString(r);
    std::uint32_t dummy;
    if (!ParseAddress(out.BindAddress, dummy)) return false;
    int n = r.u8();
    for (int i = 0; i < n; ++i) out.SearchAddresses.push_back(GetString(r));
    out.DiscoveryPort = r.u16();
    out.SessionPort = r.u16();
    if (r.remaining() != 0) return false;
    c = out;
    return true;
  } catch (const ERangeError&) {
    return false;
  }
}

// ---------------------------------------------------------------------------

Service::Service() { AllServices().push_back(this); }

// The search socket needs its own close, because CloseSockets leaves it open between sessions.
// Leaving the service list is just as necessary: PumpAll would otherwise call a destroyed object.
Service::~Service() {
  CloseSockets();
  CloseFd(search_);
  auto& all = AllServices();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Result Service::InitializeConnection(const std::vector<std::uint8_t>& data) {
  if (initialized_) return Result::InvalidParams;
  if (!UnpackConnection(data, conn_)) return Result::InvalidParams;
  initialized_ = true;
  return Result::Ok;
}

// Serves the services of the whole process, so a host and a guest living in the same program can
// answer each other while one of them waits. The list is copied first, so the walk does not depend
// on it staying unchanged.
void Service::PumpAll() {
  std::vector<Service*> all = AllServices();
  for (Service* s : all) s->Pump();
}

// Pumps until done() holds or the time is up. The condition is tested after a pump and before the
// deadline, so even a timeout of 0 gives one full round. Without a condition the whole time is
// spent and the result is false, which is how EnumSessions gathers answers. Sleeping in poll ends
// on traffic, or after 20 ms at the latest.
bool Service::WaitUntil(int timeoutMs, const std::function<bool()>& done) {
  const std::int64_t deadline = NowMs() + std::max(timeoutMs, 0);
  for (;;) {
    PumpAll();
    if (done && done()) return true;
    std::int64_t left = deadline - NowMs();
    if (left <= 0) return false;
    std::vector<pollfd> fds;
    for (Service* s : AllServices()) s->CollectFds(fds);
    ::poll(fds.data(), fds.size(), static_cast<int>(std::min<std::int64_t>(left, 20)));
  }
}

void Service::CollectFds(std::vector<pollfd>& fds) {
  for (int fd : {udp_, search_, listen_})
    if (fd >= 0) fds.push_back({fd, POLLIN, 0});
  for (auto& p : peers_) {
    if (p->Fd < 0) continue;
    short ev = POLLIN;
    // Writability is asked for just when something waits for it. An idle connection is nearly
    // always writable, so asking constantly would make poll return at once and turn WaitUntil into
    // a busy loop.
    if (p->Connecting || p->OutPos < p->Out.size()) ev |= POLLOUT;
    fds.push_back({p->Fd, ev, 0});
  }
}

void Service::Pump() {
  if (udp_ >= 0) PumpDiscovery();
  if (search_ >= 0) PumpSearch();
  if (listen_ >= 0) AcceptGuests();
  PumpPeers();
}

// A host answers every proper search for its application while it takes
// players; anything else on the port is ignored.
void Service::PumpDiscovery() {
  std::uint8_t buf[1024];
  for (;;) {
    sockaddr_in from{};
    socklen_t len = sizeof from;
    ssize_t n = ::recvfrom(udp_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0) return;
    // Short datagrams get no answer, which upholds the size rule at SearchSize.
    if (static_cast<std::size_t>(n) < SearchSize) continue;
    try {
      ByteReader r(buf, static_cast<std::size_t>(n));
      if (r.u32() != SearchMagic || r.u32() != WireVersion) continue;
      TGUID app = GetGuid(r);
      // Occupied() also counts guests still without a player, so a host whose last place is being
      // taken already falls silent.
      if (state_ != State::Hosting || !joinable_ || Occupied() >= desc_.MaxPlayers) continue;
      // An all-zero application in the search matches every host.
      if (!IsZero(app) && std::memcmp(&app, &desc_.Application, sizeof app) != 0) continue;
      ByteWriter w;
      w.u32(AnswerMagic);
      w.u32(WireVersion);
      SessionDesc d = desc_;
      d.CurrentPlayers = static_cast<std::int32_t>(players_.size());
      PutDesc(w, d);
      // The real port is asked from the socket, since a configured SessionPort of 0 lets the
      // system choose one.
      w.u16(LocalPort(listen_));
      ::sendto(udp_, w.bytes.data(), w.bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    } catch (const ERangeError&) {
      continue;
    }
  }
}

// Takes in answers and remembers the sessions by instance. A repeated answer, for example through
// both broadcast and loopback, overwrites the entry, so the session is listed once with its latest
// address and player count.
void Service::PumpSearch() {
  std::uint8_t buf[1024];
  for (;;) {
    sockaddr_in from{};
    socklen_t len = sizeof from;
    ssize_t n = ::recvfrom(search_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0) return;
    try {
      ByteReader r(buf, static_cast<std::size_t>(n));
      if (r.u32() != AnswerMagic || r.u32() != WireVersion) continue;
      SessionDesc d = GetDesc(r);
      std::uint16_t port = r.u16();
      if (port == 0) continue;
      if (!IsZero(searchApp_) && std::memcmp(&d.Application, &searchApp_, sizeof d.Application) != 0)
        continue;
      std::string key = GuidKey(d.Instance);
      Known& k = known_[key];
      k.Desc = d;
      // The address is that of the datagram's sender; the answer itself carries just the port.
      k.Address = from.sin_addr.s_addr;
      k.Port = port;
      k.SeenMs = NowMs();
      if (std::find(answered_.begin(), answered_.end(), key) == answered_.end())
        answered_.push_back(key);
    } catch (const ERangeError&) {
      continue;
    }
  }
}

// Searches in one of two ways. A negative timeout returns at once with the sessions heard of
// within the last KnownForMs and sends a fresh search, whose answers show up in a later call.
// Otherwise it waits out the full time, 0 meaning the default, and lists those that answered
// during this call in order of first arrival.
Result Service::EnumSessions(const TGUID& app, int timeoutMs, std::vector<SessionDesc>& out) {
  out.clear();
  if (!initialized_) return Result::Uninitialized;
  if (search_ < 0) {
    std::uint32_t bind;
    if (!ParseAddress(conn_.BindAddress, bind)) return Result::InvalidParams;
    search_ = OpenSocket(SOCK_DGRAM);
    if (search_ < 0) return Result::CannotCreateServer;
    int on = 1;
    setsockopt(search_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    sockaddr_in sa = MakeAddr(bind, 0);
    if (::bind(search_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
      CloseFd(search_);
      return Result::CannotCreateServer;
    }
  }
  const bool async = timeoutMs < 0;
  if (async) {
    PumpAll();
    const std::int64_t now = NowMs();
    for (auto& [key, k] : known_)
      if (now - k.SeenMs <= KnownForMs &&
          (IsZero(app) || std::memcmp(&k.Desc.Application, &app, sizeof app) == 0))
        out.push_back(k.Desc);
  } else {
    answered_.clear();
  }
  // PumpSearch filters by this value, so it has to be set before answers to the new search are
  // read.
  searchApp_ = app;

  ByteWriter w;
  w.u32(SearchMagic);
  w.u32(WireVersion);
  PutGuid(w, app);
  // Magic, version and application take 4 + 4 + 16 = 24 bytes, so 136 zeros follow. PumpDiscovery
  // ignores anything shorter than the full size.
  w.zeros(SearchSize - w.bytes.size());
  for (const std::string& a : conn_.SearchAddresses) {
    std::uint32_t addr;
    if (!ParseAddress(a, addr)) continue;
    sockaddr_in sa = MakeAddr(addr, conn_.DiscoveryPort);
    ::sendto(search_, w.bytes.data(), w.bytes.size(), 0, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  }
  if (async) return Result::Ok;

  WaitUntil(timeoutMs == 0 ? TheSettings().DefaultSearchMs : timeoutMs, nullptr);
  for (const std::string& key : answered_) {
    auto it = known_.find(key);
    if (it != known_.end()) out.push_back(it->second.Desc);
  }
  return Result::Ok;
}

// Opens the discovery and session sockets, then starts an empty session. The caller's desc is
// updated with the new instance, the cleaned name and the player limit actually used; a limit
// outside 1..MaxSessionPlayers becomes MaxSessionPlayers.
Result Service::Host(SessionDesc& desc) {
  if (!initialized_) return Result::Uninitialized;
  if (state_ != State::Idle) return Result::AlreadyInSession;
  std::uint32_t bind;
  if (!ParseAddress(conn_.BindAddress, bind)) return Result::InvalidParams;

  int on = 1;
  udp_ = OpenSocket(SOCK_DGRAM);
  listen_ = OpenSocket(SOCK_STREAM);
  bool ok = udp_ >= 0 && listen_ >= 0;
  if (ok) {
    // Several hosts on one machine may share the discovery port; a search
    // sent as a broadcast reaches them all.
    setsockopt(udp_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in u = MakeAddr(bind, conn_.DiscoveryPort);
    sockaddr_in t = MakeAddr(bind, conn_.SessionPort);
    ok = ::bind(udp_, reinterpret_cast<sockaddr*>(&u), sizeof u) == 0 &&
         ::bind(listen_, reinterpret_cast<sockaddr*>(&t), sizeof t) == 0 &&
         ::listen(listen_, 8) == 0;
  }
  if (!ok) {
    // Either socket may be open at this point; CloseFd skips those that are -1.
    CloseSockets();
    return Result::CannotCreateServer;
  }

  desc.Instance = NewGuid();
  desc.Name = CleanName(desc.Name, MaxSessionNameLength);
  if (desc.MaxPlayers <= 0 || desc.MaxPlayers > MaxSessionPlayers) desc.MaxPlayers = MaxSessionPlayers;
  desc.CurrentPlayers = 0;
  desc_ = desc;
  state_ = State::Hosting;
  joinable_ = true;
  players_.clear();
  local_.clear();
  // Ids start at 1 because 0 means "everyone" as a receiver and "no player" elsewhere.
  nextId_ = 1;
  return Result::Ok;
}

// Connects to a session that an earlier EnumSessions found and waits for the host's welcome and
// first player list. Without such a search known_ has no address for the instance, and the result
// is NoSessions. On failure the sockets are closed and the service is idle again, so another
// attempt is possible.
Result Service::Join(const TGUID& instance) {
  if (!initialized_) return Result::Uninitialized;
  if (state_ != State::Idle) return Result::AlreadyInSession;
  auto it = known_.find(GuidKey(instance));
  if (it == known_.end()) return Result::NoSessions;
  const Known k = it->second;

  int fd = OpenSocket(SOCK_STREAM);
  if (fd < 0) return Result::ConnectionFailed;
  TuneStream(fd);
  sockaddr_in sa = MakeAddr(k.Address, k.Port);
  // On a non-blocking socket EINPROGRESS is the normal outcome; PumpPeers later finds out whether
  // the connection succeeded.
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 && errno != EINPROGRESS) {
    ::close(fd);
    return Result::ConnectionFailed;
  }
  auto peer = std::make_unique<Peer>();
  peer->Fd = fd;
  peer->Connecting = true;
  peer->OpenedMs = NowMs();
  Peer& host = *peer;
  peers_.push_back(std::move(peer));

  ByteWriter w;
  w.u32(HelloMagic);
  w.u32(WireVersion);
  PutGuid(w, instance);
  PutGuid(w, k.Desc.Application);
  // The hello can be queued before the connection stands, because FlushPeer holds bytes back while
  // Connecting is set.
  QueueRecord(host, RecHello, w.bytes);

  state_ = State::Joining;
  welcomed_ = false;
  gotPlayers_ = false;
  joinResult_ = Result::Ok;
  players_.clear();
  local_.clear();
  bool answered = WaitUntil(TheSettings().AnswerTimeoutMs, [this] {
    return (welcomed_ && gotPlayers_) || joinResult_ != Result::Ok;
  });
  if (answered && joinResult_ == Result::Ok) {
    state_ = State::Joined;
    return Result::Ok;
  }
  // Read before CloseSockets tidies up: a refusal or a broken connection keeps its own code, and
  // silence becomes Timeout.
  Result r = answered ? joinResult_ : Result::Timeout;
  CloseSockets();
  state_ = State::Idle;
  players_.clear();
  return r;
}

// Ends the session and discards unread messages and events. The search socket and the known
// sessions survive, so a new Join needs no fresh search.
Result Service::Close() {
  if (state_ == State::Idle) return Result::Ok;
  CloseSockets();
  state_ = State::Idle;
  players_.clear();
  local_.clear();
  inbox_.clear();
  inboxBytes_ = 0;
  events_.clear();
  pendingRequest_ = 0;
  return Result::Ok;
}

void Service::CloseSockets() {
  for (auto& p : peers_) CloseFd(p->Fd);
  peers_.clear();
  CloseFd(udp_);
  CloseFd(listen_);
}

// A host grants itself the player at once. A guest has to ask the host, which alone hands out ids,
// and waits for the answer; meanwhile messages and events of other players keep arriving.
Result Service::CreatePlayer(const std::string& name, std::uint32_t& id) {
  id = 0;
  if (state_ == State::Lost) return Result::SessionLost;
  if (state_ != State::Hosting && state_ != State::Joined) return Result::NotInSession;
  const std::string clean = CleanName(name, MaxPlayerNameLength);
  if (state_ == State::Hosting) {
    if (static_cast<int>(players_.size()) >= desc_.MaxPlayers) return Result::NoNewPlayers;
    id = nextId_++;
    players_.push_back({{id, clean}, nullptr});
    local_.push_back(id);
    BroadcastPlayers();
    return Result::Ok;
  }
  pendingRequest_ = nextRequest_++;
  // Timeout stands for "no answer yet" here. GuestRecord stores just Ok or NoNewPlayers, so any
  // other value ends the wait.
  pendingResult_ = Result::Timeout;
  grantedId_ = 0;
  ByteWriter w;
  w.u32(pendingRequest_);
  PutString(w, clean, MaxPlayerNameLength);
  QueueRecord(*peers_.front(), RecCreate, w.bytes);
  bool answered = WaitUntil(TheSettings().AnswerTimeoutMs, [this] {
    return pendingResult_ != Result::Timeout || state_ != State::Joined;
  });
  // Once this is 0, a late answer no longer matches, and GuestRecord asks the host to remove the
  // player it granted.
  pendingRequest_ = 0;
  if (state_ == State::Lost) return Result::SessionLost;
  if (!answered) return Result::Timeout;
  if (pendingResult_ != Result::Ok) return pendingResult_;
  id = grantedId_;
  return Result::Ok;
}

// Removes one of this machine's own players and tells the others. It also works after the session
// is lost, where nobody is left to tell. A guest updates its own list at once, without waiting for
// the host's new one.
Result Service::DestroyPlayer(std::uint32_t id) {
  if (state_ == State::Idle || state_ == State::Joining) return Result::NotInSession;
  if (!IsLocal(id)) return Result::InvalidPlayer;
  local_.erase(std::remove(local_.begin(), local_.end(), id), local_.end());
  // What still waits for the player goes with it.
  for (auto it = inbox_.begin(); it != inbox_.end();) {
    if (it->To == id) {
      inboxBytes_ -= it->Data.size();
      it = inbox_.erase(it);
    } else {
      ++it;
    }
  }
  players_.erase(std::remove_if(players_.begin(), players_.end(),
                                [id](const Player& p) { return p.Info.Id == id; }),
                 players_.end());
  if (state_ == State::Hosting) {
    BroadcastPlayers();
  } else if (state_ == State::Joined) {
    ByteWriter w;
    w.u32(id);
    QueueRecord(*peers_.front(), RecDestroy, w.bytes);
  }
  return Result::Ok;
}

Result Service::Players(std::vector<PlayerInfo>& out) {
  out.clear();
  // Pumped first, so the list includes changes that have already reached the socket.
  Pump();
  if (state_ == State::Idle || state_ == State::Joining) return Result::NotInSession;
  for (const Player& p : players_) out.push_back(p.Info);
  return Result::Ok;
}

// Queues a message for one player, or with to == 0 for everyone but the sender. A host routes it
// directly, a guest passes it to the host for routing. Ok means accepted, not delivered.
Result Service::Send(std::uint32_t from, std::uint32_t to, const void* data, std::size_t size) {
  if (state_ == State::Idle || state_ == State::Joining) return Result::NotInSession;
  if (size > MaxMessageSize) return Result::SendTooBig;
  // Sending into a lost session reports success and drops the message; the caller learns of the
  // loss from the SessionLost event.
  if (state_ == State::Lost) return Result::Ok;
  if (!IsLocal(from) || (to != 0 && !FindPlayer(to)) || to == from) return Result::InvalidPlayer;
  const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
  if (state_ == State::Hosting) {
    Route(from, to, bytes, size);
  } else {
    ByteWriter w;
    w.u32(from);
    w.u32(to);
    w.bytes.insert(w.bytes.end(), bytes, bytes + size);
    QueueRecord(*peers_.front(), RecData, w.bytes);
  }
  Pump();
  return Result::Ok;
}

// The message stays in the inbox until PopMessage, so the usual order is peek, use, pop. Close, or
// destroying the receiving player, can remove it earlier.
Message* Service::PeekMessage() { return inbox_.empty() ? nullptr : &inbox_.front(); }

void Service::PopMessage() {
  if (inbox_.empty()) return;
  inboxBytes_ -= inbox_.front().Data.size();
  inbox_.pop_front();
}

bool Service::NextEvent(Event& e) {
  if (events_.empty()) return false;
  e = events_.front();
  events_.pop_front();
  return true;
}

// Closing the door stops search answers, new guests and further players of guests already present.
// Existing players stay, and the host may still add its own.
void Service::SetJoinable(bool joinable) { joinable_ = joinable; }

std::uint16_t Service::DiscoveryPortInUse() const { return LocalPort(udp_); }
std::uint16_t Service::SessionPortInUse() const { return LocalPort(listen_); }

// --- players and routing -----------------------------------------------------

int Service::Occupied() const {
  // Every guest that has joined holds a place, with or without its player yet.
  int n = static_cast<int>(players_.size());
  // Example: one host player, one guest with a player and one guest that has just said hello make
  // 2 + 1 = 3 places, so the newcomer's place cannot be promised twice.
  for (const auto& p : peers_) {
    if (!p->Joined || p->Dead) continue;
    bool owns = std::any_of(players_.begin(), players_.end(),
                            [&](const Player& pl) { return pl.Owner == p.get(); });
    if (!owns) ++n;
  }
  return n;
}

bool Service::IsLocal(std::uint32_t id) const {
  return id != 0 && std::find(local_.begin(), local_.end(), id) != local_.end();
}

Service::Player* Service::FindPlayer(std::uint32_t id) {
  for (Player& p : players_)
    if (p.Info.Id == id) return &p;
  return nullptr;
}

void Service::AddEvent(Event::Kind k, std::uint32_t id, const std::string& name) {
  // When the queue is full the oldest event makes way, so a caller that never drains it costs
  // bounded memory.
  if (events_.size() >= MaxEvents) events_.pop_front();
  Event e;
  e.What = k;
  e.Id = id;
  e.Name = name;
  events_.push_back(e);
}

std::vector<std::uint8_t> Service::PlayersRecord() const {
  ByteWriter w;
  w.u32(static_cast<std::uint32_t>(players_.size()));
  for (const Player& p : players_) {
    w.u32(p.Info.Id);
    PutString(w, p.Info.Name, MaxPlayerNameLength);
  }
  return w.bytes;
}

void Service::BroadcastPlayers() {
  std::vector<std::uint8_t> rec = PlayersRecord();
  for (auto& p : peers_)
    if (p->Joined && !p->Dead) QueueRecord(*p, RecPlayers, rec);
}

void Service::Deliver(std::uint32_t from, std::uint32_t to, const std::uint8_t* data, std::size_t n) {
  Message m;
  m.From = from;
  m.To = to;
  m.Data.assign(data, data + n);
  // Counted per copy: a message for two local players adds its size twice, matching what
  // PopMessage and DestroyPlayer subtract.
  inboxBytes_ += n;
  inbox_.push_back(std::move(m));
}

// Host: hands a message to every player it is for, on this machine and at the
// guests, in the order the messages arrive. The sender never gets it back.
void Service::Route(std::uint32_t from, std::uint32_t to, const std::uint8_t* data, std::size_t n) {
  ByteWriter w;
  w.u32(from);
  w.u32(to);
  w.bytes.insert(w.bytes.end(), data, data + n);
  if (to == 0) {
    for (std::uint32_t id : local_)
      if (id != from) Deliver(from, id, data, n);
    for (auto& p : peers_) {
      if (!p->Joined || p->Dead) continue;
      // A guest receives one record however many players it has, and spreads it among them itself.
      // It is passed over when it has no player besides the sender.
      bool wants = std::any_of(players_.begin(), players_.end(), [&](const Player& pl) {
        return pl.Owner == p.get() && pl.Info.Id != from;
      });
      if (wants) QueueRecord(*p, RecData, w.bytes);
    }
    return;
  }
  Player* target = FindPlayer(to);
  if (!target || to == from) return;
  if (!target->Owner)
    Deliver(from, to, data, n);
  else if (!target->Owner->Dead)
    QueueRecord(*target->Owner, RecData, w.bytes);
}

// --- sockets -----------------------------------------------------------------

void Service::AcceptGuests() {
  for (;;) {
    int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    // Dropped peers stay in the list until PumpPeers sweeps, so just the living ones count towards
    // the limit.
    int live = static_cast<int>(std::count_if(peers_.begin(), peers_.end(),
                                              [](const auto& p) { return !p->Dead; }));
    if (live >= MaxPeers) {
      ::close(fd);
      continue;
    }
    TuneStream(fd);
    auto p = std::make_unique<Peer>();
    p->Fd = fd;
    p->OpenedMs = NowMs();
    peers_.push_back(std::move(p));
  }
}

void Service::QueueRecord(Peer& p, std::uint8_t type, const std::vector<std::uint8_t>& body) {
  if (p.Dead) return;
  // The length includes the kind byte: a 4-byte body is sent as 5, 0, 0, 0, the kind, then the
  // body. ReadPeer therefore passes len - 1 as the body size.
  const std::uint32_t len = static_cast<std::uint32_t>(body.size() + 1);
  const std::uint8_t head[5] = {static_cast<std::uint8_t>(len), static_cast<std::uint8_t>(len >> 8),
                                static_cast<std::uint8_t>(len >> 16),
                                static_cast<std::uint8_t>(len >> 24), type};
  p.Out.insert(p.Out.end(), head, head + 5);
  p.Out.insert(p.Out.end(), body.begin(), body.end());
  if (p.Out.size() - p.OutPos > MaxOutBytes) {
    DropPeer(&p);  // a peer that takes nothing for this long is gone
    return;
  }
  FlushPeer(p);
}

// Sends as much as the socket takes now and keeps the rest for a later pump. A failure other than
// "try again" drops the peer, so callers have to look at Dead afterwards.
void Service::FlushPeer(Peer& p) {
  if (p.Dead || p.Connecting || p.Fd < 0) return;
  while (p.OutPos < p.Out.size()) {
    // Without MSG_NOSIGNAL, writing to a connection the other side has closed would raise SIGPIPE,
    // which by default ends the program.
    ssize_t n = ::send(p.Fd, p.Out.data() + p.OutPos, p.Out.size() - p.OutPos, MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
      DropPeer(&p);
      return;
    }
    p.OutPos += static_cast<std::size_t>(n);
  }
  if (p.OutPos == p.Out.size()) {
    p.Out.clear();
    p.OutPos = 0;
  } else if (p.OutPos > (1u << 16)) {
    // Sent bytes are cut off in larger steps, beyond 65,536, since moving the remainder after each
    // partial send would be costly.
    p.Out.erase(p.Out.begin(), p.Out.begin() + static_cast<std::ptrdiff_t>(p.OutPos));
    p.OutPos = 0;
  }
}

void Service::PumpPeers() {
  const std::int64_t now = NowMs();
  // Records may queue to other peers or drop them, so walk by index and sweep after.
  for (std::size_t i = 0; i < peers_.size(); ++i) {
    Peer* p = peers_[i].get();
    if (p->Dead) continue;
    if (p->Connecting) {
      pollfd pf{p->Fd, POLLOUT, 0};
      // A zero timeout just asks; an undecided connection is looked at again in the next pump.
      if (::poll(&pf, 1, 0) <= 0) continue;
      int err = 0;
      socklen_t len = sizeof err;
      // Writable does not yet mean connected: a refused attempt also wakes the poll, and SO_ERROR
      // tells the two apart.
      getsockopt(p->Fd, SOL_SOCKET, SO_ERROR, &err, &len);
      if (err != 0) {
        DropPeer(p);
        continue;
      }
      p->Connecting = false;
    }
    if (state_ == State::Hosting && !p->Joined && now - p->OpenedMs > HandshakeMs) {
      DropPeer(p);
      continue;
    }
    FlushPeer(*p);
    if (!p->Dead) ReadPeer(*p);
  }
  // Freed here, after the walk. By now no player's Owner points to these peers, because DropPeer
  // removed their players.
  peers_.erase(std::remove_if(peers_.begin(), peers_.end(),
                              [](const auto& p) { return p->Dead; }),
               peers_.end());
}

// Reads until the socket is empty and handles each complete record as it is found. False means the
// peer is gone. TCP keeps no record borders, so one read may bring half a record or several.
bool Service::ReadPeer(Peer& p) {
  std::uint8_t buf[16384];
  for (;;) {
    ssize_t n = ::recv(p.Fd, buf, sizeof buf, 0);
    if (n == 0) {
      DropPeer(&p);
      return false;
    }
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
      DropPeer(&p);
      return false;
    }
    p.In.insert(p.In.end(), buf, buf + n);
    std::size_t pos = 0;
    while (p.In.size() - pos >= 4) {
      const std::uint8_t* h = p.In.data() + pos;
      const std::uint32_t len = static_cast<std::uint32_t>(h[0]) | (static_cast<std::uint32_t>(h[1]) << 8) |
                                (static_cast<std::uint32_t>(h[2]) << 16) |
                                (static_cast<std::uint32_t>(h[3]) << 24);
      // Checked before waiting for the body, so a senseless length cannot make In grow without
      // end.
      if (len == 0 || len > MaxRecordSize) {
        DropPeer(&p);
        return false;
      }
      // The rest has not arrived yet; the partial record stays in In for the next read.
      if (p.In.size() - pos < 4 + len) break;
      bool ok;
      try {
        ok = HandleRecord(p, h[4], h + 5, len - 1);
      } catch (const ERangeError&) {
        ok = false;  // a record shorter than its kind needs
      }
      if (!ok) {
        DropPeer(&p);
        return false;
      }
      // Handling a record can itself drop this peer, for instance when the reply cannot be sent.
      // What is left in its buffer is then abandoned.
      if (p.Dead || p.Fd < 0) return false;
      pos += 4 + len;
    }
    p.In.erase(p.In.begin(), p.In.begin() + static_cast<std::ptrdiff_t>(pos));
  }
  return true;
}

bool Service::HandleRecord(Peer& p, std::uint8_t type, const std::uint8_t* body, std::size_t n) {
  if (state_ == State::Hosting) return HostRecord(p, type, body, n);
  if (state_ == State::Joining || state_ == State::Joined) return GuestRecord(type, body, n);
  return false;
}

// Handles a guest's record on the host. The first must be a valid hello; later ones create or
// remove players or carry messages. Returning false makes ReadPeer drop the connection, so it is
// kept for broken rules, while requests that merely fail get an answer or are ignored.
bool Service::HostRecord(Peer& p, std::uint8_t type, const std::uint8_t* body, std::size_t n) {
  ByteReader r(body, n);
  if (!p.Joined) {
    if (type != RecHello) return false;
    if (r.u32() != HelloMagic || r.u32() != WireVersion) return false;
    TGUID instance = GetGuid(r);
    GetGuid(r);
    // The guest may have found this address through an older session; the instance shows that it
    // means the present one.
    if (std::memcmp(&instance, &desc_.Instance, sizeof instance) != 0) return false;
    if (!joinable_ || Occupied() >= desc_.MaxPlayers) {
      ByteWriter w;
      w.u32(static_cast<std::uint32_t>(Result::NoNewPlayers));
      QueueRecord(p, RecRefuse, w.bytes);
      // The connection closes as soon as this returns false, so the reason has to reach the socket
      // first.
      FlushPeer(p);
      return false;
    }
    // From here on the guest counts in Occupied() and receives broadcasts. The welcome must
    // precede the player list, since a guest rejects a list that comes first.
    p.Joined = true;
    ByteWriter w;
    SessionDesc d = desc_;
    d.CurrentPlayers = static_cast<std::int32_t>(players_.size());
    PutDesc(w, d);
    QueueRecord(p, RecWelcome, w.bytes);
    QueueRecord(p, RecPlayers, PlayersRecord());
    return true;
  }
  switch (type) {
    case RecCreate: {
      std::uint32_t request = r.u32();
      std::string name = CleanName(GetString(r), MaxPlayerNameLength);
      ByteWriter w;
      w.u32(request);
      if (!joinable_ || static_cast<int>(players_.size()) >= desc_.MaxPlayers) {
        w.u32(static_cast<std::uint32_t>(Result::NoNewPlayers));
        w.u32(0);
      } else {
        std::uint32_t id = nextId_++;
        players_.push_back({{id, name}, &p});
        AddEvent(Event::PlayerJoined, id, name);
        // The list goes first, so the guest knows its own player when the id arrives.
        BroadcastPlayers();
        w.u32(static_cast<std::uint32_t>(Result::Ok));
        w.u32(id);
      }
      QueueRecord(p, RecCreated, w.bytes);
      return true;
    }
    case RecDestroy: {
      std::uint32_t id = r.u32();
      Player* pl = FindPlayer(id);
      // A guest can remove just its own players. Other or unknown ids are ignored without dropping
      // the connection.
      if (pl && pl->Owner == &p) {
        std::string name = pl->Info.Name;
        players_.erase(std::remove_if(players_.begin(), players_.end(),
                                      [id](const Player& x) { return x.Info.Id == id; }),
                       players_.end());
        AddEvent(Event::PlayerLeft, id, name);
        BroadcastPlayers();
      }
      return true;
    }
    case RecData: {
      std::uint32_t from = r.u32();
      std::uint32_t to = r.u32();
      if (r.remaining() > MaxMessageSize) return false;
      Player* sender = FindPlayer(from);
      // Only a guest's own players may speak through its connection.
      if (!sender || sender->Owner != &p) return true;
      if (inboxBytes_ + r.remaining() > MaxInboxBytes) return false;
      Route(from, to, body + r.pos(), r.remaining());
      return true;
    }
    default:
      return false;
  }
}

// Handles the host's records on a guest. Welcome and refusal belong to joining, messages to the
// joined state; a record out of turn gives false and costs the connection.
bool Service::GuestRecord(std::uint8_t type, const std::uint8_t* body, std::size_t n) {
  ByteReader r(body, n);
  switch (type) {
    case RecWelcome:
      if (state_ != State::Joining || welcomed_) return false;
      desc_ = GetDesc(r);
      welcomed_ = true;
      return true;
    case RecRefuse:
      if (state_ != State::Joining) return false;
      joinResult_ = Result::NoNewPlayers;
      return true;
    case RecPlayers: {
      if (!welcomed_) return false;
      std::uint32_t count = r.u32();
      if (count > static_cast<std::uint32_t>(MaxSessionPlayers)) return false;
      std::vector<Player> list;
      for (std::uint32_t i = 0; i < count; ++i) {
        Player pl;
        pl.Info.Id = r.u32();
        pl.Info.Name = CleanName(GetString(r), MaxPlayerNameLength);
        if (pl.Info.Id == 0) return false;
        list.push_back(pl);
      }
      // The first list describes who was there before us and raises no events. Later lists are
      // compared with the old one: new ids count as joined, missing ids as left, and our own
      // players are passed over.
      if (gotPlayers_) {
        for (const Player& pl : list)
          if (!IsLocal(pl.Info.Id) && !FindPlayer(pl.Info.Id))
            AddEvent(Event::PlayerJoined, pl.Info.Id, pl.Info.Name);
        for (const Player& old : players_) {
          bool still = std::any_of(list.begin(), list.end(),
                                   [&](const Player& x) { return x.Info.Id == old.Info.Id; });
          if (!still && !IsLocal(old.Info.Id)) AddEvent(Event::PlayerLeft, old.Info.Id, old.Info.Name);
        }
      }
      players_ = std::move(list);
      gotPlayers_ = true;
      return true;
    }
    case RecCreated: {
      std::uint32_t request = r.u32();
      Result res = static_cast<Result>(r.u32());
      std::uint32_t id = r.u32();
      if (request != 0 && request == pendingRequest_) {
        // Any refusal code from the host is reduced to NoNewPlayers, so a number that Result does
        // not define cannot reach the caller.
        pendingResult_ = res == Result::Ok ? Result::Ok : Result::NoNewPlayers;
        grantedId_ = id;
        if (pendingResult_ == Result::Ok && id == 0) pendingResult_ = Result::NoNewPlayers;
        // Ours from this record on: messages for it may follow in the same read.
        if (pendingResult_ == Result::Ok) local_.push_back(id);
        // The list with our new player came first; it is no stranger's arrival.
        events_.erase(std::remove_if(events_.begin(), events_.end(),
                                     [id](const Event& e) {
                                       return e.What == Event::PlayerJoined && e.Id == id;
                                     }),
                      events_.end());
      } else if (res == Result::Ok && id != 0 && state_ == State::Joined) {
        // An answer that came after we gave up: that player is not wanted.
        ByteWriter w;
        w.u32(id);
        QueueRecord(*peers_.front(), RecDestroy, w.bytes);
      }
      return true;
    }
    case RecData: {
      // Messages before the end of joining are refused; the host sends them just to guests that
      // own a player, which takes a joined state.
      if (state_ != State::Joined) return false;
      std::uint32_t from = r.u32();
      std::uint32_t to = r.u32();
      if (r.remaining() > MaxMessageSize) return false;
      if (inboxBytes_ + r.remaining() > MaxInboxBytes) return false;
      const std::uint8_t* data = body + r.pos();
      if (to == 0) {
        // The host sent one copy for this machine. Each local player gets its own, except the
        // sender, which may be one of ours.
        for (std::uint32_t id : local_)
          if (id != from) Deliver(from, id, data, r.remaining());
      } else if (IsLocal(to) && to != from) {
        Deliver(from, to, data, r.remaining());
      }
      return true;
    }
    default:
      return false;
  }
}

// Marks a peer as gone and draws the consequences for the state: a host removes its players and
// tells the others, a joining guest ends its wait, and a joined guest loses the session. The Dead
// check at the top makes repeated calls harmless, and setting the mark early keeps the broadcast
// below from writing to this peer.
void Service::DropPeer(Peer* p) {
  if (p->Dead) return;
  p->Dead = true;
  CloseFd(p->Fd);
  if (state_ == State::Hosting) {
    bool changed = false;
    for (auto it = players_.begin(); it != players_.end();) {
      if (it->Owner == p) {
        AddEvent(Event::PlayerLeft, it->Info.Id, it->Info.Name);
        it = players_.erase(it);
        changed = true;
      } else {
        ++it;
      }
    }
    if (changed) BroadcastPlayers();
  } else if (state_ == State::Joining) {
    // A refusal is followed by the host closing the connection, so a result already stored must
    // not be overwritten.
    if (joinResult_ == Result::Ok) joinResult_ = Result::ConnectionFailed;
  } else if (state_ == State::Joined) {
    LoseSession();
  }
}

// The state becomes Lost, not Idle, so the caller can still read waiting messages and events and
// list its own players. Close returns the service to Idle.
void Service::LoseSession() {
  state_ = State::Lost;
  for (auto& p : peers_) {
    p->Dead = true;
    CloseFd(p->Fd);
  }
  // Only this machine's own players are left of the session.
  players_.erase(std::remove_if(players_.begin(), players_.end(),
                                [this](const Player& p) { return !IsLocal(p.Info.Id); }),
                 players_.end());
  AddEvent(Event::SessionLost, 0, desc_.Name);
}

}  // namespace session
