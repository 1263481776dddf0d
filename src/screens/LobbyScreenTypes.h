#pragma once
// Makes the network lobby screens and the connection-lost screen known to UI templates.
namespace vorn {

void RegisterLobbyScreenTypes();

}  // namespace vorn
