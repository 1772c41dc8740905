/*
 * Registers a component's handlers on a shared socket and later takes off just those it still
 * owns. Two records decide that: a process-wide list of claims says which table, by id, last
 * registered each event, and a weak token, held strongly by the installed handler, tells whether
 * the socket still has it. On and OnConnection write both records; Remove, reached from Off and
 * Clear, checks both. The wrappers put on the socket refer only weakly to the owner and the
 * socket, so they keep neither alive.
 */
#include "platform/net/SocketListeners.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Reset.h"
#include "platform/net/SocketIO.h"

namespace platform {
namespace {

constexpr const char* kSocketListenersTitle = "SocketListeners";

// Which table registered each handler last, per socket. A handler that one
// table registers over another's comes off only with the later table.
struct Claims {
  // Weak, so that a claim does not keep its socket alive; once it expires the record is dead.
  std::weak_ptr<SocketIO> socket;
  // Compared, never dereferenced. A new socket can get the address of a dead one, which is why
  // Find also tests expired().
  const SocketIO* key = nullptr;
  std::map<std::string, uint64_t> events;
  // Id of the table that last took the connection handler; 0 is nobody, since NextId starts at 1.
  uint64_t connection = 0;
};

// Never destroyed: tables in components may outlive function statics.
std::vector<Claims>& AllClaims() {
  static auto* all = new std::vector<Claims>;
  return *all;
}

Claims* Find(const SocketIO* key) {
  for (Claims& c : AllClaims())
    if (c.key == key && !c.socket.expired()) return &c;
  return nullptr;
}

Claims& ClaimsOf(const std::shared_ptr<SocketIO>& socket) {
  auto& all = AllClaims();
  // Dropping dead records here keeps the list from growing. It can move the others, so a pointer
  // or reference to a record must not be kept across this call.
  std::erase_if(all, [](const Claims& c) { return c.socket.expired(); });
  if (Claims* c = Find(socket.get())) return *c;
  all.push_back({socket, socket.get(), {}, 0});
  return all.back();
}

[[maybe_unused]] const bool kSocketListenersReset = ResetRegistry::Add(
    "Socket listener claims", [] { AllClaims().clear(); }, ResetStage::Engine);

uint64_t NextId() {
  static uint64_t next = 0;
  return ++next;
}

}  // namespace

SocketListeners::SocketListeners(const Component& owner) : owner_(owner.LifeToken()), id_(NextId()) {}

SocketListeners::~SocketListeners() { Clear(); }

bool SocketListeners::Attach(std::shared_ptr<SocketIO> socket, const char* owner) {
  const bool present = socket != nullptr;
  // Runs for a null socket too, so the old socket's handlers come off even when the result is
  // false.
  Bind(std::move(socket));
  if (!present) Log::Error(owner, "StartSocket without a socket");
  return present;
}

void SocketListeners::Bind(std::shared_ptr<SocketIO> socket) {
  if (socket && socket == socket_.lock()) return;
  // Must come before the assignment: Clear finds the socket to clean through socket_.
  Clear();
  socket_ = socket;
}

bool SocketListeners::On(const std::string& event, Handler handler) {
  const std::shared_ptr<SocketIO> socket = socket_.lock();
  if (!socket) {
    Log::Error(kSocketListenersTitle, "no socket to register \"" + event + "\" on");
    return false;
  }
  // After this function returns, only the handler on the socket holds the token, so the weak copy
  // in entries_ expires when the socket lets the handler go.
  auto installed = std::make_shared<const bool>(true);
  socket->On(event, [owner = owner_, installed, handler = std::move(handler)](const nlohmann::json& body) {
    if (auto alive = owner.lock()) handler(body);
  });
  ClaimsOf(socket).events[event] = id_;
  // Registering a name again renews its entry, so a name is listed once.
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.event == event; });
  if (it == entries_.end()) entries_.push_back({event, installed});
  else it->installed = installed;
  return true;
}

bool SocketListeners::OnConnection(ConnectionRoutes routes) {
  const std::shared_ptr<SocketIO> socket = socket_.lock();
  if (!socket) {
    Log::Error(kSocketListenersTitle, "no socket to take the connection events of");
    return false;
  }
  auto installed = std::make_shared<const bool>(true);
  socket->OnConnection([owner = owner_, installed, weak = socket_, routes = std::move(routes)](ConnectionEvent e) {
    auto alive = owner.lock();
    if (!alive) return;
    switch (e) {
      case ConnectionEvent::Connect:
        // The route is copied before it is called, so a route that replaces the socket's
        // connection handler does not destroy the function it is running in.
        if (auto route = routes.connect) route();
        break;
      case ConnectionEvent::ConnectError:
        if (auto route = routes.connectError) {
          const std::shared_ptr<SocketIO> s = weak.lock();
          route(s ? s->LastError() : std::string());
        }
        break;
      case ConnectionEvent::ConnectTimeout:
        if (auto route = routes.connectTimeout) route();
        break;
      case ConnectionEvent::Disconnect:
        if (auto route = routes.disconnect) route();
        break;
    }
  });
  ClaimsOf(socket).connection = id_;
  connection_ = installed;
  return true;
}

bool SocketListeners::StillOurs(const Entry& entry) { return !entry.installed.expired(); }

// Off the socket only while the socket still holds this table's handler and
// no other table has registered that name since.
void SocketListeners::Remove(const Entry& entry, SocketIO& socket) {
  Claims* claims = Find(&socket);
  uint64_t* claim = nullptr;
  if (claims) {
    if (entry.connection) {
      claim = &claims->connection;
    } else if (auto it = claims->events.find(entry.event); it != claims->events.end()) {
      claim = &it->second;
    }
  }
  // If table 1 registers "login_ok" and table 2 does so later, the claim reads 2 and table 1 stops
  // here, leaving the newer handler in place. Otherwise the claim is given up, even when the
  // handler is already gone.
  if (!claim || *claim != id_) return;
  *claim = 0;
  if (!StillOurs(entry)) return;
  if (entry.connection) socket.OnConnection(nullptr);
  else socket.Off(entry.event);
}

void SocketListeners::Off(const std::string& event) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.event == event; });
  if (it == entries_.end()) return;
  // Taken out of entries_ first, so the table no longer lists the handler while the socket is
  // being called.
  const Entry entry = std::move(*it);
  entries_.erase(it);
  if (const std::shared_ptr<SocketIO> socket = socket_.lock()) Remove(entry, *socket);
}

void SocketListeners::Clear() {
  // Both records are emptied before the socket is touched; if the socket is gone, nothing more is
  // needed.
  auto entries = std::move(entries_);
  entries_.clear();
  const Entry connection{{}, std::exchange(connection_, {}), true};
  const std::shared_ptr<SocketIO> socket = socket_.lock();
  if (!socket) return;
  for (const Entry& e : entries) Remove(e, *socket);
  if (!connection.installed.expired()) Remove(connection, *socket);
}

bool SocketListeners::Has(const std::string& event) const {
  // An entry stays listed after the socket has replaced its handler, so the token has to be
  // checked as well.
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.event == event && StillOurs(e); });
}

std::vector<std::string> SocketListeners::Events() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_)
    if (StillOurs(e)) out.push_back(e.event);
  return out;
}

bool SocketListeners::HasConnection() const { return !connection_.expired(); }

}  // namespace platform
