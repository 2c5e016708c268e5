// The session service: finds, hosts and joins game sessions on the local
// network and carries the players' messages between the machines.
//
// Sessions are found over UDP: a search goes to a list of addresses, every
// host that still takes players answers with its session. A session is a TCP
// star: guests connect to the host, the host hands out the player ids, keeps
// the player list and relays every message, in the order it arrived. Records
// on the wire are length-prefixed and bounded; a peer that breaks the rules is
// dropped. Everything runs on the caller's thread: the sockets are
// non-blocking and are serviced by Pump(), which every call runs. Waits for
// an answer (search, join, player creation) are bounded and keep every
// service of the process pumped, so several endpoints can live in one process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>

#include "platform/guid.h"

namespace session {

// Results of the service's calls. Ok is zero; the wrapper above turns the
// others into its own error codes.
enum class Result : std::int32_t {
  Ok = 0,
  Uninitialized,      // no connection chosen yet
  InvalidParams,      // bad argument or connection data
  NoSessions,         // the session to join is not known (or gone)
  NotInSession,       // the call needs an open session
  AlreadyInSession,   // create or join while a session is open
  CannotCreateServer, // the host could not open its sockets
  ConnectionFailed,   // could not reach the host
  Timeout,            // the host did not answer in time
  NoNewPlayers,       // the host refused: session full or game started
  InvalidPlayer,      // no such player, or not one of ours
  SendTooBig,         // message above MaxMessageSize
  SessionLost,        // the host is gone
};

// Bounds of what travels between machines.
inline constexpr std::size_t MaxMessageSize = 4096;    // one game message
inline constexpr std::size_t MaxRecordSize = MaxMessageSize + 64;
inline constexpr std::size_t MaxPlayerNameLength = 100;
inline constexpr std::size_t MaxSessionNameLength = 107;
inline constexpr int MaxSessionPlayers = 16;

// Cuts a name from a peer to max bytes and removes its control bytes
// (0..31 and 127), so it can be shown and logged as it stands.
std::string CleanName(const std::string& name, std::size_t max);

// One way of reaching other machines: where a host listens and where a
// search looks. Addresses are IPv4 in dotted form.
struct Connection {
  std::string Name;                     // shown in the connection list
  std::string BindAddress;              // host sockets and the search socket
  std::vector<std::string> SearchAddresses;  // where a search is sent
  std::uint16_t DiscoveryPort = 0;      // UDP; a host given 0 takes a free port
  std::uint16_t SessionPort = 0;        // TCP; 0 = any free port
};

// The connections the machine offers and the answer bound of the waits.
struct Settings {
  std::vector<Connection> Connections;
  int AnswerTimeoutMs = 4000;  // join and player creation wait this long
  int DefaultSearchMs = 1000;  // a search with time-out 0 takes this long
};

// The built-in connections: the local network (broadcast, every interface)
// and this computer alone (loopback). SKAT_NET_DISCOVERY_PORT,
// SKAT_NET_SESSION_PORT, SKAT_NET_BIND and SKAT_NET_SEARCH (comma-separated
// addresses) in the environment replace the LAN entry's values.
Settings DefaultSettings();
// The settings every new service lists its connections from.
const Settings& CurrentSettings();
void SetSettings(const Settings& s);

// A connection packed into the opaque bytes the connection list hands out
// and InitializeConnection takes back.
std::vector<std::uint8_t> PackConnection(const Connection& c);
bool UnpackConnection(const std::vector<std::uint8_t>& data, Connection& c);

// What a session search returns and what a host publishes.
struct SessionDesc {
  std::int32_t Flags = 0;
  std::int32_t MaxPlayers = 0;
  std::int32_t CurrentPlayers = 0;
  TGUID Instance;
  TGUID Application;
  std::string Name;
  std::uint32_t User[4] = {0, 0, 0, 0};
};

struct PlayerInfo {
  std::uint32_t Id = 0;
  std::string Name;
};

struct Message {
  std::uint32_t From = 0;
  std::uint32_t To = 0;
  std::vector<std::uint8_t> Data;
  bool Reported = false;  // the caller has been told it does not fit
};

// Players joining and leaving and the loss of the session, kept apart from
// the game's messages.
struct Event {
  enum Kind { PlayerJoined, PlayerLeft, SessionLost } What = PlayerJoined;
  std::uint32_t Id = 0;
  std::string Name;
};

class Service {
public:
  Service();
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Chooses the connection (the bytes of PackConnection). Once only.
  Result InitializeConnection(const std::vector<std::uint8_t>& data);

  // Searches for sessions of the application (all-zero: every application).
  // TimeoutMs >= 0 waits that long (0: the default) and returns the sessions
  // that answered; below 0 returns at once with the sessions heard from so
  // far and sends a fresh search for later calls.
  Result EnumSessions(const TGUID& app, int timeoutMs, std::vector<SessionDesc>& out);

  // Opens a new session as its host. desc.Instance is filled in.
  Result Host(SessionDesc& desc);
  // Joins a session found by an earlier search; returns once the host has
  // accepted and sent its player list, or fails after the answer bound.
  Result Join(const TGUID& instance);
  // Leaves or closes the session. Without one, does nothing.
  Result Close();

  // A player of this machine. Waits for the host's id when a guest.
  Result CreatePlayer(const std::string& name, std::uint32_t& id);
  Result DestroyPlayer(std::uint32_t id);
  // The session's players in the order they joined.
  Result Players(std::vector<PlayerInfo>& out);
  // Sends from a player of this machine to one player or (to = 0) to all
  // others. Reliable and in order. After the session is lost it sends
  // nothing and reports success: the loss is reported as an event.
  Result Send(std::uint32_t from, std::uint32_t to, const void* data, std::size_t size);

  // The next message for a player of this machine, or null.
  Message* PeekMessage();
  void PopMessage();
  std::size_t WaitingMessages() const { return inbox_.size(); }
  // The next join, leave or loss, if any.
  bool NextEvent(Event& e);

  // Host only: a session that does not take players (its game has started)
  // is not listed and refuses every join.
  void SetJoinable(bool joinable);

  // Services the sockets once, without waiting.
  void Pump();
  // Pumps every service of the process.
  static void PumpAll();

  bool Initialized() const { return initialized_; }
  bool InSession() const { return state_ != State::Idle; }
  bool IsHost() const { return state_ == State::Hosting; }
  bool Lost() const { return state_ == State::Lost; }
  // The ports a host really uses (for settings that asked for any port).
  std::uint16_t DiscoveryPortInUse() const;
  std::uint16_t SessionPortInUse() const;

  struct Peer;  // a TCP connection (inside the service only)

private:
  enum class State { Idle, Joining, Joined, Hosting, Lost };
  struct Known {
    SessionDesc Desc;
    std::uint32_t Address = 0;  // network order
    std::uint16_t Port = 0;     // host order
    std::int64_t SeenMs = 0;
  };
  struct Player {
    PlayerInfo Info;
    Peer* Owner = nullptr;  // host side: null for this machine's players
  };

  bool WaitUntil(int timeoutMs, const std::function<bool()>& done);
  void CollectFds(std::vector<pollfd>& fds);
  void PumpDiscovery();
  void PumpSearch();
  void PumpPeers();
  void AcceptGuests();
  bool ReadPeer(Peer& p);
  bool HandleRecord(Peer& p, std::uint8_t type, const std::uint8_t* body, std::size_t n);
  bool HostRecord(Peer& p, std::uint8_t type, const std::uint8_t* body, std::size_t n);
  bool GuestRecord(std::uint8_t type, const std::uint8_t* body, std::size_t n);
  void FlushPeer(Peer& p);
  void DropPeer(Peer* p);
  void QueueRecord(Peer& p, std::uint8_t type, const std::vector<std::uint8_t>& body);
  void BroadcastPlayers();
  std::vector<std::uint8_t> PlayersRecord() const;
  void Route(std::uint32_t from, std::uint32_t to, const std::uint8_t* data, std::size_t n);
  void Deliver(std::uint32_t from, std::uint32_t to, const std::uint8_t* data, std::size_t n);
  void LoseSession();
  void CloseSockets();
  void AddEvent(Event::Kind k, std::uint32_t id, const std::string& name);
  int Occupied() const;
  bool IsLocal(std::uint32_t id) const;
  Player* FindPlayer(std::uint32_t id);

  bool initialized_ = false;
  Connection conn_;
  State state_ = State::Idle;
  SessionDesc desc_;
  bool joinable_ = true;

  int udp_ = -1;        // host: answers searches
  int search_ = -1;     // searcher: sends searches, takes answers
  int listen_ = -1;     // host: takes guests
  std::vector<std::unique_ptr<Peer>> peers_;  // host: guests; guest: the host
  std::map<std::string, Known> known_;        // sessions heard of, by instance
  std::vector<std::string> answered_;         // instances that answered this search
  TGUID searchApp_;

  std::vector<Player> players_;               // join order
  std::vector<std::uint32_t> local_;          // this machine's player ids
  std::uint32_t nextId_ = 1;
  std::uint32_t nextRequest_ = 1;
  std::uint32_t pendingRequest_ = 0;          // guest: create-player request
  std::uint32_t grantedId_ = 0;
  Result pendingResult_ = Result::Ok;
  bool welcomed_ = false;                     // guest: accepted by the host
  bool gotPlayers_ = false;
  Result joinResult_ = Result::Ok;

  std::deque<Message> inbox_;
  std::size_t inboxBytes_ = 0;
  std::deque<Event> events_;
};

}  // namespace session
