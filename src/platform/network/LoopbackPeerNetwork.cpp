/*
 * Connects networks within one process through a shared hub, without sockets. Whatever one network
 * tells another is posted as a function to the target's inbox and runs when the target pumps, so
 * no call reaches into another network's handlers directly. Joining therefore takes a Pump on each
 * side: the host's takes in the request, and the client's then takes in the welcome or refusal.
 * Both roles keep their partners in remotes_, which decides who is sent calls and whose calls are
 * accepted.
 */
#include "platform/network/LoopbackPeerNetwork.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace vorn::platform {

int LoopbackHub::Join(LoopbackPeerNetwork* network) {
    const int id = nextId_++;
    members_[id] = network;
    return id;
}

void LoopbackHub::Leave(int id) { members_.erase(id); }

LoopbackPeerNetwork* LoopbackHub::Find(int id) const {
    const auto found = members_.find(id);
    return found == members_.end() ? nullptr : found->second;
}

// The type is compared as well as the port because port_ keeps its value after a server
// disconnects; a stopped server thus frees its port for another.
LoopbackPeerNetwork* LoopbackHub::ServerAt(int port) const {
    for (const auto& [id, network] : members_)
        if (network->peerType() == PeerType::Server && network->port() == port) return network;
    return nullptr;
}

LoopbackPeerNetwork::LoopbackPeerNetwork(std::shared_ptr<LoopbackHub> hub)
    : hub_(std::move(hub)), hash_(GameIdentifierHash("")) {
    id_ = hub_->Join(this);
}

LoopbackPeerNetwork::~LoopbackPeerNetwork() {
    LeaveAll(PeerDisconnection::LostConnection);
    hub_->Leave(id_);
}


// The target is looked up again by id when the delivery runs: a network destroyed by an earlier
// delivery of the same Pump is then skipped rather than reached through a dangling pointer.
// Posting to an id that has left the hub does nothing.
void LoopbackPeerNetwork::Post(int to, std::function<void(LoopbackPeerNetwork&)> delivery) {
    if (auto* target = hub_->Find(to)) {
        const int toId = to;
        target->inbox_.push_back([hub = hub_, toId, delivery = std::move(delivery)] {
            if (auto* self = hub->Find(toId)) delivery(*self);
        });
    }
}

int LoopbackPeerNetwork::InitializeServer(int connections, int port, bool) {
    if (type_ != PeerType::Disconnected) return PeerError::AlreadyConnectedToAnotherServer;
    if (port < 1 || port > 65535 || connections < 1 || hub_->ServerAt(port))
        return PeerError::CreateSocketOrThreadFailure;
    type_ = PeerType::Server;
    port_ = port;
    maxConnections_ = connections;
    // Reported from the next Pump, not from inside this call; a Disconnect before that Pump
    // changes the type and suppresses it.
    Post(id_, [](LoopbackPeerNetwork& self) {
        if (self.type_ == PeerType::Server && self.notify_.serverInitialized) self.notify_.serverInitialized();
    });
    return PeerError::NoError;
}

int LoopbackPeerNetwork::Connect(const std::string&, int port) {
    if (type_ != PeerType::Disconnected) return PeerError::AlreadyConnectedToAnotherServer;
    if (port < 1 || port > 65535) return PeerError::ConnectionFailed;
    type_ = PeerType::Connecting;
    auto* server = hub_->ServerAt(port);
    if (!server) {
        // No server was found, so server_ was not set here and is still the 0 left by the last
        // disconnect, which is what lets OnRefused(0) pass its check.
        Post(id_, [](LoopbackPeerNetwork& self) { self.OnRefused(0); });
        return PeerError::NoError;
    }
    server_ = server->id_;
    const int me = id_;
    const std::uint32_t hash = hash_;
    Post(server_, [me, hash](LoopbackPeerNetwork& host) { host.OnJoinRequest(me, hash); });
    return PeerError::NoError;
}

void LoopbackPeerNetwork::OnJoinRequest(int client, std::uint32_t hash) {
    const int me = id_;
    const auto refuse = [&](const char* why) {
        Log::Warning(std::string("Refused a connection from ") + AddressOf(client).ipAddress + ": " + why);
        Post(client, [me](LoopbackPeerNetwork& c) { c.OnRefused(me); });
    };
    if (type_ != PeerType::Server) return refuse("no server");
    if (hash != hash_) return refuse("another game");
    // With maxConnections_ at 1, the first client finds 0 remotes and gets in; a second finds 1
    // and is refused.
    if (static_cast<int>(remotes_.size()) >= maxConnections_) return refuse("no free slot");
    remotes_.push_back(client);
    // The welcome is posted before the handler runs, so calls the handler sends to the new client
    // queue behind it and find the client already connected.
    Post(client, [me](LoopbackPeerNetwork& c) { c.OnWelcome(me); });
    if (notify_.playerConnected) notify_.playerConnected(AddressOf(client));
}

void LoopbackPeerNetwork::OnWelcome(int server) {
    // Ignores an answer that arrives after this side gave up connecting, or from a server other
    // than the one it is waiting for.
    if (type_ != PeerType::Connecting || server != server_) return;
    type_ = PeerType::Client;
    remotes_ = {server};
    if (notify_.connectedToServer) notify_.connectedToServer();
}

void LoopbackPeerNetwork::OnRefused(int server) {
    if (type_ != PeerType::Connecting || server != server_) return;
    type_ = PeerType::Disconnected;
    server_ = 0;
    if (notify_.failedToConnect) notify_.failedToConnect(PeerError::ConnectionFailed);
}

void LoopbackPeerNetwork::OnPeerLeft(int peer, PeerDisconnection reason) {
    // A client that gives up while connecting posts its leave even if the host refused it; such a
    // peer is not in remotes_, and the check also keeps the erase below from being given end().
    if (!IsRemote(peer)) return;
    remotes_.erase(std::find(remotes_.begin(), remotes_.end(), peer));
    if (type_ == PeerType::Server) {
        if (notify_.playerDisconnected) notify_.playerDisconnected(AddressOf(peer));
        return;
    }
    type_ = PeerType::Disconnected;
    server_ = 0;
    if (notify_.disconnectedFromServer) notify_.disconnectedFromServer(reason);
}

// A client that connects and disconnects before the host pumps leaves a join request and then this
// notice in the host's inbox. The host admits it and at once removes it again, so no slot stays
// taken.
void LoopbackPeerNetwork::LeaveAll(PeerDisconnection reason) {
    const int me = id_;
    for (const int remote : remotes_) Post(remote, [me, reason](LoopbackPeerNetwork& r) { r.OnPeerLeft(me, reason); });
    // A host still deciding on this client's request answers a network that has gone.
    if (type_ == PeerType::Connecting)
        Post(server_, [me, reason](LoopbackPeerNetwork& r) { r.OnPeerLeft(me, reason); });
    remotes_.clear();
    type_ = PeerType::Disconnected;
    server_ = 0;
}

void LoopbackPeerNetwork::Disconnect(int) {
    if (type_ == PeerType::Disconnected) return;
    LeaveAll(PeerDisconnection::Disconnected);
    // Deliveries already in the inbox are not discarded and run before this one, so each handler
    // has to check the current state itself.
    Post(id_, [](LoopbackPeerNetwork& self) {
        if (self.notify_.disconnectedFromServer) self.notify_.disconnectedFromServer(PeerDisconnection::Disconnected);
    });
}

void LoopbackPeerNetwork::SendCall(const std::string& name, std::span<const std::uint8_t> bytes, CallDelivery) {
    if (name.empty() || name.size() > 255) {
        Log::Error("A remote call needs a name of 1 to 255 bytes");
        return;
    }
    const int me = id_;
    for (const int remote : remotes_) {
        // The span only borrows the caller's bytes, so each delivery owns a copy that lasts until
        // the remote pumps.
        Post(remote, [me, name, copy = std::vector<std::uint8_t>(bytes.begin(), bytes.end())](LoopbackPeerNetwork& r) {
            r.OnCall(me, name, copy);
        });
    }
}

void LoopbackPeerNetwork::OnCall(int from, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // Checked on delivery, not on sending: calls posted before the sender left still run, as its
    // leave notice queues behind them, but those still waiting when this side disconnects are
    // dropped.
    if (!IsRemote(from)) {
        Log::Warning("Dropped a remote call from a peer that is not connected");
        return;
    }
    if (!RunCall(name, bytes, PeerCallInfo{0, AddressOf(from)}))
        Log::Warning("Dropped a remote call with an unknown name: '" + name + "'");
}

void LoopbackPeerNetwork::Pump() {
    // What a delivery posts (to this network too) waits for the next Pump.
    std::vector<std::function<void()>> now;
    // Swapping lets deliveries append to inbox_ without disturbing the loop, and two networks
    // answering each other cannot keep one Pump running forever.
    now.swap(inbox_);
    for (auto& delivery : now) delivery();
}

PeerAddress LoopbackPeerNetwork::AddressOf(int id) const {
    // A peer that has been destroyed still gets an address with its id, but with port 0.
    const auto* other = hub_->Find(id);
    return {"127.0.0.1", other ? other->port_ : 0, id};
}

bool LoopbackPeerNetwork::IsRemote(int id) const {
    return std::find(remotes_.begin(), remotes_.end(), id) != remotes_.end();
}

}  // namespace vorn::platform
