#pragma once
// What the transports built on the legacy networking share: its peer as the transport names it, and its
// notifications handed to a transport component.
#include "core/MultiplayerAPI.h"
#include "platform/network/PeerNetwork.h"
#include "platform/object/Handle.h"

namespace vorn::detail {

inline NetworkPeer ToPeer(const platform::PeerAddress& address) {
    return {address.ipAddress, address.port, address.id};
}

// Each notification reaches the transport through a handle: one that outlives the component is dropped.
template <class Transport>
platform::PeerNotifications NotificationsFor(const platform::Handle<Transport>& self) {
    return {
        [self] { if (auto* api = self.Get()) api->OnServerInitialized(); },
        [self] { if (auto* api = self.Get()) api->OnConnectedToServer(); },
        [self](platform::PeerDisconnection r) { if (auto* api = self.Get()) api->OnDisconnectedFromServer(r); },
        [self](const platform::PeerAddress& p) { if (auto* api = self.Get()) api->OnPlayerConnected(p); },
        [self](const platform::PeerAddress& p) { if (auto* api = self.Get()) api->OnPlayerDisconnected(p); },
        [self](int error) { if (auto* api = self.Get()) api->OnFailedToConnect(error); },
    };
}

}  // namespace vorn::detail
