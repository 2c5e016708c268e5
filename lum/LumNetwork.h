// The network session wrapper: one object that lists the connections the
// machine offers, searches, creates and joins sessions, lists their players,
// creates and deletes the own player, and sends and receives raw messages.
// The session service of platform/session.h does the work; every failed call
// raises ELumNetworkError with a DirectPlay-shaped result code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lum/LuTools.h"
#include "lum/Lum.h"
#include "platform/guid.h"
#include "platform/rtl.h"
#include "platform/session.h"

// A player id; 0 addresses every player of the session.
using DPID = std::uint32_t;

// Result codes: facility 0x877 with the top bit set, and a few generic ones.
constexpr HRESULT MakeDpResult(int code) {
  return static_cast<HRESULT>(0x88770000u | static_cast<std::uint32_t>(code));
}
inline constexpr HRESULT DP_OK = 0;
inline constexpr HRESULT DPERR_ALREADYINITIALIZED = MakeDpResult(5);
inline constexpr HRESULT DPERR_BUFFERTOOSMALL = MakeDpResult(30);
inline constexpr HRESULT DPERR_CANTADDPLAYER = MakeDpResult(40);
inline constexpr HRESULT DPERR_CANTCREATEPLAYER = MakeDpResult(60);
inline constexpr HRESULT DPERR_CANTCREATESESSION = MakeDpResult(70);
inline constexpr HRESULT DPERR_INVALIDOBJECT = MakeDpResult(130);
inline constexpr HRESULT DPERR_INVALIDPLAYER = MakeDpResult(150);
inline constexpr HRESULT DPERR_NOCONNECTION = MakeDpResult(170);
inline constexpr HRESULT DPERR_NOMESSAGES = MakeDpResult(190);
inline constexpr HRESULT DPERR_NOPLAYERS = MakeDpResult(210);
inline constexpr HRESULT DPERR_NOSESSIONS = MakeDpResult(220);
inline constexpr HRESULT DPERR_SENDTOOBIG = MakeDpResult(230);
inline constexpr HRESULT DPERR_TIMEOUT = MakeDpResult(240);
inline constexpr HRESULT DPERR_UNAVAILABLE = MakeDpResult(250);
inline constexpr HRESULT DPERR_CANNOTCREATESERVER = MakeDpResult(290);
inline constexpr HRESULT DPERR_SESSIONLOST = MakeDpResult(310);
inline constexpr HRESULT DPERR_UNINITIALIZED = MakeDpResult(320);
inline constexpr HRESULT DPERR_NONEWPLAYERS = MakeDpResult(330);
inline constexpr HRESULT DPERR_CONNECTIONLOST = MakeDpResult(360);
inline constexpr HRESULT DPERR_GENERIC = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT DPERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001u);
inline constexpr HRESULT DPERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT DPERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

// Session flags the wrapper sets on a new session: host migration and keep-alive.
inline constexpr std::int32_t DPSESSION_MIGRATEHOST = 0x04;
inline constexpr std::int32_t DPSESSION_KEEPALIVE = 0x40;

// The description of a result code, or null for a code without one.
const char* DirectPlayErrorText(HRESULT Code);
// The code of a session service result.
HRESULT DirectPlayResult(session::Result R);

class ELumNetworkError : public ELumError {
public:
  // Text: the code's description, or "Unrecognized Error".
  ELumNetworkError(const std::string& Name, HRESULT Code);
};

class TLumNetworkObject : public TLumObject {
public:
  const char* ClassName() const override { return "TLumNetworkObject"; }
  // Zero does nothing; any other result raises with ClassName.OpName.
  void Check(const std::string& OpName, HRESULT Result) const;
};

struct TLumNetworkDriver {
  std::string Name;                      // the connection's short name
  std::vector<std::uint8_t> Connection;  // the connection data, opaque
};

struct TLumSession {
  std::int32_t Flags = 0;
  std::int32_t MaxPlayers = 0;
  std::int32_t CurrentPlayers = 0;
  TGUID InstanceGUID;
  TGUID ApplicationGUID;
  std::string Name;
  CheckedArray<std::uint32_t, 1, 4> User;
};

struct TLumPlayer {
  std::string Name;
  DPID ID = 0;
};

// A list of records, read by count and 0-based index.
template <class T>
class TLumNetworkList {
public:
  virtual ~TLumNetworkList() = default;
  virtual const char* ClassName() const = 0;

  int Count() const { return static_cast<int>(Items.size()); }
  const T& Item(int Index) const {
    if (Index < 0 || Index >= Count()) RaiseListError(Index);
    return Items[static_cast<std::size_t>(Index)];
  }
  const T& operator[](int Index) const { return Item(Index); }
  void Check(const std::string& OpName, HRESULT Result) const {
    if (Result != DP_OK) throw ELumNetworkError(std::string(ClassName()) + "." + OpName, Result);
  }

  std::vector<T> Items;
};

class TLumNetwork;

class TLumNetworkDriverList : public TLumNetworkList<TLumNetworkDriver> {
public:
  TLumNetworkDriverList() = default;
  explicit TLumNetworkDriverList(TLumNetwork& Network);
  const char* ClassName() const override { return "TLumNetworkDriverList"; }
  void GetDriver(int Index, TLumNetworkDriver& Driver) const { Driver = Item(Index); }
};

class TLumSessionList : public TLumNetworkList<TLumSession> {
public:
  TLumSessionList() = default;
  // Timeout below 0: the sessions heard of so far, at once; else a search
  // of Timeout milliseconds for sessions that take new players.
  TLumSessionList(TLumNetwork& Network, const TGUID& AppGUID, int Timeout);
  const char* ClassName() const override { return "TLumSessionList"; }
  void GetSession(int Index, TLumSession& Session) const { Session = Item(Index); }
};

class TLumPlayerList : public TLumNetworkList<TLumPlayer> {
public:
  TLumPlayerList() = default;
  // The all-zero GUID: the players of the open session, newest first.
  TLumPlayerList(TLumNetwork& Network, const TGUID& SessionGUID);
  const char* ClassName() const override { return "TLumPlayerList"; }
  void GetPlayer(int Index, TLumPlayer& Player) const { Player = Item(Index); }
};

// Players joining or leaving and the loss of the session.
using TLumNetworkEvent = session::Event;

class TLumNetwork : public TLumNetworkObject {
public:
  // Creates the session object and lists the connections at once.
  TLumNetwork();
  ~TLumNetwork() override;
  TLumNetwork(const TLumNetwork&) = delete;
  TLumNetwork& operator=(const TLumNetwork&) = delete;
  const char* ClassName() const override { return "TLumNetwork"; }

  // A fresh session object in place of the current one.
  void CreateNetwork();
  // A fresh session object on connection Index (0-based).
  void AssignDriver(int Index);
  void EnumSessions(const TGUID& AppGUID, int Timeout);
  void CreateSession(const std::string& Name, const TGUID& AppGUID, int MaxPlayers);
  // Returns once the host has accepted and its player list is here.
  void JoinSession(const TGUID& InstanceGUID);
  void LeaveSession();
  void EnumPlayers(const TGUID& SessionGUID);
  DPID CreatePlayer(const std::string& Name);
  void DeletePlayer(DPID ID);
  // To 0: every other player. Reliable and in order.
  void Send(DPID FromID, DPID ToID, const void* Data, int Size);
  // The next game message. Size is the buffer size on entry and the
  // message's size on return. A message larger than the buffer gives True
  // with the size it needs and stays waiting for one more call; when that
  // call cannot take it either, it is dropped and the next one comes. False
  // when nothing is waiting, also on a lost or closed session.
  bool Receive(DPID& FromID, DPID& ToID, void* Data, std::uint32_t& Size);

  // Beyond the session calls of old: joins, leaves and the loss of the
  // session, kept apart from the messages.
  bool ReceiveEvent(TLumNetworkEvent& Event);
  // Host: once the game has started, nobody can find or join the session.
  void SetJoinable(bool Joinable);
  // Services the sockets; every call above does it too.
  void Poll();
  bool SessionLost() const;

  std::unique_ptr<session::Service> DirectPlay;
  std::unique_ptr<TLumNetworkDriverList> DriverList;
  std::unique_ptr<TLumPlayerList> PlayerList;
  std::unique_ptr<TLumSessionList> SessionList;
};
