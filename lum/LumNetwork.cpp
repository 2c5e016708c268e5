/*
 * Puts a session service behind calls that raise an exception on failure: a service result is
 * translated into a DPERR code, and Check throws for anything but DP_OK. TLumNetwork owns the
 * current service object and three lists, which are copies taken when they were built and do not
 * follow later changes. Replacing the service object ends what was open on it, so a driver is
 * assigned before a session is hosted or joined. Incoming data moves only when the service is
 * pumped; Receive and ReceiveEvent pump first and then take from separate queues.
 */
#include "lum/LumNetwork.h"

#include <algorithm>
#include <cstring>
#include <new>

const char* DirectPlayErrorText(HRESULT Code) {
  switch (Code) {
    case DPERR_ALREADYINITIALIZED: return "This object is already initialized.";
    case DPERR_BUFFERTOOSMALL: return "The supplied buffer is not large enough to contain the requested data.";
    case DPERR_CANTADDPLAYER: return "The player cannot be added to the session.";
    case DPERR_CANTCREATEPLAYER: return "A new player cannot be created.";
    case DPERR_CANTCREATESESSION: return "A new session cannot be created.";
    case DPERR_INVALIDOBJECT: return "The object is not in a session.";
    case DPERR_INVALIDPLAYER: return "The player ID is not recognized as a valid player ID for this game session.";
    case DPERR_NOCONNECTION: return "No communication link was established.";
    case DPERR_NOMESSAGES: return "There are no messages in the receive queue.";
    case DPERR_NOPLAYERS: return "There are no active players in the session.";
    case DPERR_NOSESSIONS: return "There are no existing sessions for this game.";
    case DPERR_SENDTOOBIG: return "The message being sent is too large.";
    case DPERR_TIMEOUT: return "The operation could not be completed in the specified time.";
    case DPERR_UNAVAILABLE: return "The requested function is not available at this time.";
    case DPERR_CANNOTCREATESERVER: return "The server for the session cannot be created.";
    case DPERR_SESSIONLOST: return "The connection to the session has been lost.";
    case DPERR_UNINITIALIZED: return "The requested object has not been initialized.";
    case DPERR_NONEWPLAYERS: return "The session is not accepting any new players.";
    case DPERR_CONNECTIONLOST: return "The service provider connection was reset while data was being sent.";
    case DPERR_GENERIC: return "An undefined error condition occurred.";
    case DPERR_UNSUPPORTED: return "The function is not available in this implementation.";
    case DPERR_INVALIDPARAMS: return "One or more of the parameters passed to the method are invalid.";
    case DPERR_OUTOFMEMORY: return "There is insufficient memory to perform the requested operation.";
    // Null instead of a fallback text lets the caller tell that the code is unknown. DP_OK ends up
    // here too, as it has no description.
    default: return nullptr;
  }
}

HRESULT DirectPlayResult(session::Result R) {
  using session::Result;
  switch (R) {
    case Result::Ok: return DP_OK;
    case Result::Uninitialized: return DPERR_UNINITIALIZED;
    case Result::InvalidParams: return DPERR_INVALIDPARAMS;
    case Result::NoSessions: return DPERR_NOSESSIONS;
    case Result::NotInSession: return DPERR_INVALIDOBJECT;
    case Result::AlreadyInSession: return DPERR_ALREADYINITIALIZED;
    case Result::CannotCreateServer: return DPERR_CANNOTCREATESERVER;
    case Result::ConnectionFailed: return DPERR_NOCONNECTION;
    case Result::Timeout: return DPERR_TIMEOUT;
    case Result::NoNewPlayers: return DPERR_NONEWPLAYERS;
    case Result::InvalidPlayer: return DPERR_INVALIDPLAYER;
    case Result::SendTooBig: return DPERR_SENDTOOBIG;
    case Result::SessionLost: return DPERR_SESSIONLOST;
  }
  // The switch has no default, so a compiler that warns about unhandled enumerators can point at a
  // newly added Result. A value outside the enumeration comes out as the generic error.
  return DPERR_GENERIC;
}

// The null test comes before the text reaches the base class, because a std::string must not be
// built from a null pointer. The cast keeps the bits of the signed code: DPERR_ALREADYINITIALIZED
// is stored as 0x88770005.
ELumNetworkError::ELumNetworkError(const std::string& Name, HRESULT Code)
    : ELumError(Name, DirectPlayErrorText(Code) ? DirectPlayErrorText(Code) : "Unrecognized Error",
                static_cast<std::uint32_t>(Code)) {}

// ClassName is virtual, so the message names the actual class, as in "TLumNetwork.JoinSession".
void TLumNetworkObject::Check(const std::string& OpName, HRESULT Result) const {
  if (Result != DP_OK) throw ELumNetworkError(std::string(ClassName()) + "." + OpName, Result);
}

// --- enumeration callbacks: each adds one record; an exception ends the
// enumeration quietly with what has been listed so far.

namespace {

bool EnumConnectionsCallback(const session::Connection& C, TLumNetworkDriverList& List) {
  try {
    TLumNetworkDriver d;
    d.Name = C.Name;
    // Packed into bytes here because AssignDriver later hands the same bytes back to the service
    // to select this connection.
    d.Connection = session::PackConnection(C);
    List.Items.push_back(std::move(d));
    return true;
  } catch (...) {
    return false;
  }
}

bool EnumSessionsCallback(const session::SessionDesc& D, TLumSessionList& List) {
  try {
    TLumSession s;
    s.Flags = D.Flags;
    s.MaxPlayers = D.MaxPlayers;
    s.CurrentPlayers = D.CurrentPlayers;
    s.InstanceGUID = D.Instance;
    s.ApplicationGUID = D.Application;
    s.Name = D.Name;
    // The target counts from 1 and the source from 0: User[1] takes D.User[0] and User[4] takes
    // D.User[3].
    for (int i = 1; i <= 4; ++i) s.User[i] = D.User[i - 1];
    List.Items.push_back(std::move(s));
    return true;
  } catch (...) {
    return false;
  }
}

bool EnumPlayersCallback(const session::PlayerInfo& P, TLumPlayerList& List) {
  try {
    List.Items.push_back({P.Name, P.Id});
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// The connections come from the current settings, not from the service object, so the network
// argument is not needed.
TLumNetworkDriverList::TLumNetworkDriverList(TLumNetwork&) {
  for (const session::Connection& c : session::CurrentSettings().Connections)
    if (!EnumConnectionsCallback(c, *this)) break;
  Check("Create", DP_OK);
}

TLumSessionList::TLumSessionList(TLumNetwork& Network, const TGUID& AppGUID, int Timeout) {
  std::vector<session::SessionDesc> found;
  // Stands when there is no service object, so that case raises instead of giving an empty list
  // that looks like a search without results.
  HRESULT hr = DPERR_UNINITIALIZED;
  if (Network.DirectPlay)
    hr = DirectPlayResult(Network.DirectPlay->EnumSessions(AppGUID, Timeout < 0 ? -1 : Timeout, found));
  // Raised before any record is copied. A throw here leaves the constructor, so no half-filled
  // list object comes into being.
  Check("Create", hr);
  for (const session::SessionDesc& d : found)
    if (!EnumSessionsCallback(d, *this)) break;
}

TLumPlayerList::TLumPlayerList(TLumNetwork& Network, const TGUID& SessionGUID) {
  // Default-constructed; a SessionGUID equal to it asks for the players of the open session, the
  // one case answered here.
  static const TGUID NullGuid;
  HRESULT hr = DPERR_UNINITIALIZED;
  std::vector<session::PlayerInfo> players;
  if (Network.DirectPlay) {
    if (CompareGUID(SessionGUID, NullGuid)) {
      hr = DirectPlayResult(Network.DirectPlay->Players(players));
    } else {
      // The players of a session found by a search travel with no answer.
      hr = DPERR_UNSUPPORTED;
    }
  }
  Check("Create", hr);
  // Newest first: the lobby reverses the list to number the seats in join order.
  for (auto it = players.rbegin(); it != players.rend(); ++it)
    if (!EnumPlayersCallback(*it, *this)) break;
}

// --- the network object ------------------------------------------------------

TLumNetwork::TLumNetwork()
    : PlayerList(std::make_unique<TLumPlayerList>()), SessionList(std::make_unique<TLumSessionList>()) {
  // PlayerList and SessionList already exist as empty lists, so their counts can be read before
  // the first enumeration. If this call throws, the constructor fails and the members made so far
  // are destroyed.
  CreateNetwork();
  DriverList = std::make_unique<TLumNetworkDriverList>(*this);
}

TLumNetwork::~TLumNetwork() {
  PlayerList.reset();
  SessionList.reset();
  DriverList.reset();
  DirectPlay.reset();  // closes the session's sockets; the others see us leave
}

void TLumNetwork::CreateNetwork() {
  // The old service goes first, so its sockets are closed before a new one is built and two never
  // exist side by side. If memory runs out, DirectPlay stays null and DPERR_OUTOFMEMORY is raised;
  // other exceptions pass through unchanged.
  DirectPlay.reset();
  HRESULT hr = DP_OK;
  try {
    DirectPlay = std::make_unique<session::Service>();
  } catch (const std::bad_alloc&) {
    hr = DPERR_OUTOFMEMORY;
  }
  Check("CreateNetwork", hr);
}

void TLumNetwork::AssignDriver(int Index) {
  CreateNetwork();
  // The reference points into DriverList, which CreateNetwork leaves alone, so it stays valid for
  // the call below.
  const TLumNetworkDriver& d = DriverList->Item(Index);
  Check("AssignDriver", DirectPlayResult(DirectPlay->InitializeConnection(d.Connection)));
}

void TLumNetwork::EnumSessions(const TGUID& AppGUID, int Timeout) {
  // The empty list replaces the old one first. If the search then throws, SessionList holds no
  // stale sessions and is not null either.
  SessionList = std::make_unique<TLumSessionList>();
  SessionList = std::make_unique<TLumSessionList>(*this, AppGUID, Timeout);
}

void TLumNetwork::CreateSession(const std::string& Name, const TGUID& AppGUID, int MaxPlayers) {
  session::SessionDesc d;
  d.Flags = DPSESSION_MIGRATEHOST | DPSESSION_KEEPALIVE;
  d.Application = AppGUID;
  d.MaxPlayers = MaxPlayers;
  d.Name = Name;
  Check("CreateSession", DirectPlayResult(DirectPlay->Host(d)));
}

void TLumNetwork::JoinSession(const TGUID& InstanceGUID) {
  Check("JoinSession", DirectPlayResult(DirectPlay->Join(InstanceGUID)));
}

void TLumNetwork::LeaveSession() { Check("LeaveSession", DirectPlayResult(DirectPlay->Close())); }

void TLumNetwork::EnumPlayers(const TGUID& SessionGUID) {
  // As in EnumSessions, a failed query leaves an empty list behind rather than the previous
  // players.
  PlayerList = std::make_unique<TLumPlayerList>();
  PlayerList = std::make_unique<TLumPlayerList>(*this, SessionGUID);
}

DPID TLumNetwork::CreatePlayer(const std::string& Name) {
  std::uint32_t id = 0;
  // The id is filled in by reference and returned only when Check has let the result pass.
  Check("CreatePlayer", DirectPlayResult(DirectPlay->CreatePlayer(Name, id)));
  return id;
}

void TLumNetwork::DeletePlayer(DPID ID) {
  Check("DeletePlayer", DirectPlayResult(DirectPlay->DestroyPlayer(ID)));
}

void TLumNetwork::Send(DPID FromID, DPID ToID, const void* Data, int Size) {
  // Null Data is accepted for an empty message only. Check throws here, so a negative Size never
  // reaches the cast below, where -1 would become a huge unsigned length.
  if (Size < 0 || (Size > 0 && !Data)) Check("Send", DPERR_INVALIDPARAMS);
  Check("Send", DirectPlayResult(DirectPlay->Send(FromID, ToID, Data, static_cast<std::size_t>(Size))));
}

// Size alone tells the caller which kind of True it got. With a 100-byte buffer and a 250-byte
// message, the first call returns True with Size 250 and leaves Data, FromID and ToID untouched. A
// second call with 250 bytes gets the message; one with 100 again drops it and the loop goes on to
// the next.
bool TLumNetwork::Receive(DPID& FromID, DPID& ToID, void* Data, std::uint32_t& Size) {
  if (Size > 0 && !Data) Check("Receive", DPERR_INVALIDPARAMS);
  DirectPlay->Pump();
  while (session::Message* m = DirectPlay->PeekMessage()) {
    if (m->Data.size() > Size) {
      if (m->Reported) {
        DirectPlay->PopMessage();  // asked twice and still too big: let the rest through
        continue;
      }
      // The mark stays with the queued message, so it still counts when the next call peeks at it.
      m->Reported = true;
      Size = static_cast<std::uint32_t>(m->Data.size());
      return true;
    }
    FromID = m->From;
    ToID = m->To;
    // An empty message may come with a null Data, which memcpy must not be given even for zero
    // bytes.
    if (!m->Data.empty()) std::memcpy(Data, m->Data.data(), m->Data.size());
    Size = static_cast<std::uint32_t>(m->Data.size());
    // Popped last, because m is read up to the line above.
    DirectPlay->PopMessage();
    return true;
  }
  return false;
}

bool TLumNetwork::ReceiveEvent(TLumNetworkEvent& Event) {
  DirectPlay->Pump();
  return DirectPlay->NextEvent(Event);
}

void TLumNetwork::SetJoinable(bool Joinable) { DirectPlay->SetJoinable(Joinable); }

void TLumNetwork::Poll() { DirectPlay->Pump(); }

// Does not pump by itself; the sockets are serviced by Poll and the receiving calls.
bool TLumNetwork::SessionLost() const { return DirectPlay->Lost(); }
