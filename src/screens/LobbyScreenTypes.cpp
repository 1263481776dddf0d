/*
 * Registers, by name, the lobby screens and the methods their templates' controls may call. Each
 * section files the methods under the name of the general screen, then registers the stock Default
 * class with that same name as its second argument. The strings are what templates refer to, so
 * renaming a method in C++ must leave them as they are.
 */
#include "screens/LobbyScreenTypes.h"

#include "platform/types/TypeRegistry.h"
#include "platform/ui/InputField.h"
#include "screens/ScreenTypes.h"
#include "screens/Screens.h"

namespace vorn {
namespace {

using platform::Handle;
using platform::TypeRegistry;

// T is deduced from the pointer, so it is the class that declares the method; only non-const
// methods without arguments that return void fit.
template <class T>
void Operation(const char* type, const char* name, void (T::*method)()) {
    TypeRegistry::RegisterOperation<T>(type, name, method);
}

}  // namespace

void RegisterLobbyScreenTypes() {
    const char* network = "NetworkGameScreen";
    Operation(network, "GoToMainMenu", &NetworkGameScreen::GoToMainMenu);
    Operation(network, "GoToJoinGameScreen", &NetworkGameScreen::GoToJoinGameScreen);
    Operation(network, "GoToHostGameScreen", &NetworkGameScreen::GoToHostGameScreen);
    RegisterScreenClass<DefaultNetworkScreen>("DefaultNetworkScreen", network);

    const char* host = "HostGameScreen";
    // These methods are virtual, so a call through the pointer on a DefaultHostGameScreen reaches
    // its own StartHostGame, which sets the status text first.
    Operation(host, "GoToConnectionLostScreen", &HostGameScreen::GoToConnectionLostScreen);
    Operation(host, "StartHostGame", &HostGameScreen::StartHostGame);
    Operation(host, "GoToNetworkGameScreen", &HostGameScreen::GoToNetworkGameScreen);
    RegisterScreenClass<DefaultHostGameScreen>("DefaultHostGameScreen", host);

    const char* join = "JoinGameScreen";
    // JoinGame below needs its own adapter: the registry passes a handle while the method takes a
    // plain pointer, which may be null.
    Operation(join, "GoToNetworkGameScreen", &JoinGameScreen::GoToNetworkGameScreen);
    Operation(join, "RefreshGameList", &JoinGameScreen::RefreshGameList);
    // The template's Join button passes its address field.
    TypeRegistry::RegisterOperation<JoinGameScreen, Handle<platform::InputField>>(
        join, "JoinGame",
        [](JoinGameScreen& screen, const Handle<platform::InputField>& field) { screen.JoinGame(field.Get()); });
    Operation(join, "GoToConnectionLostScreen", &JoinGameScreen::GoToConnectionLostScreen);
    RegisterScreenClass<DefaultJoinGameScreen>("DefaultJoinGameScreen", join);

    const char* bluetooth = "BluetoothGameScreen";
    Operation(bluetooth, "GoToMainMenu", &BluetoothGameScreen::GoToMainMenu);
    Operation(bluetooth, "JoinGame", &BluetoothGameScreen::JoinGame);
    Operation(bluetooth, "HostGame", &BluetoothGameScreen::HostGame);
    RegisterScreenClass<DefaultBluetoothGameScreen>("DefaultBluetoothGameScreen", bluetooth);

    const char* lost = "ConnectionLostScreen";
    Operation(lost, "GoToMainMenu", &ConnectionLostScreen::GoToMainMenu);
    Operation(lost, "GoToNetworkGameScreen", &ConnectionLostScreen::GoToNetworkGameScreen);
    RegisterScreenClass<DefaultConnectionLostScreen>("DefaultConnectionLostScreen", lost);
}

}  // namespace vorn
