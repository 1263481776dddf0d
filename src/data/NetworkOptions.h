#pragma once
// The network play section of the configuration and the small records of the lobby.
#include "data/CloneObject.h"
#include "platform/records/Record.h"

namespace vorn {

struct NetworkOptions {
    int port = 7777;  // the game port for hosting, joining, the Bluetooth link and the address display
    int defaultFrameDelay = 3;  // input frame delay when it is not measured
    int maxFrameDelay = 10;     // upper clamp of the frame delay
    bool automaticFrameDelay = false;  // measure the frame delay instead of using defaultFrameDelay
    bool disconnectOnDesync = true;    // a diverged state ends the connection
    bool fakeNetwork = false;          // play as if connected, without a peer
    // With the network add-on, each fighter's character copy is animated by the engine's own clock.
    bool forceAnimationControl = true;

    template <class V>
    static void Fields(V& v) {
        v("port", &NetworkOptions::port);
        v("defaultFrameDelay", &NetworkOptions::defaultFrameDelay);
        v("maxFrameDelay", &NetworkOptions::maxFrameDelay);
        v("automaticFrameDelay", &NetworkOptions::automaticFrameDelay);
        v("disconnectOnDesync", &NetworkOptions::disconnectOnDesync);
        v("fakeNetwork", &NetworkOptions::fakeNetwork);
        v("forceAnimationControl", &NetworkOptions::forceAnimationControl);
    }
};

// Settings of a network lobby. The game reads none of them yet; the record exists so lobby data can be copied.
struct LobbyOptions {
    template <class V>
    static void Fields(V&) {}

    Ref<LobbyOptions> Clone() const { return CloneObject::Clone(*this); }
};

// What one peer tells the other about its player. The game reads none of it yet.
struct NetworkUserData {
    template <class V>
    static void Fields(V&) {}

    Ref<NetworkUserData> Clone() const { return CloneObject::Clone(*this); }
};

}  // namespace vorn
