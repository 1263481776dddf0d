/*
 * Holds the transport's shared identifier check and the text form of its connection errors.
 */
#include "core/MultiplayerAPI.h"

#include "data/Exceptions.h"

namespace vorn {

bool MultiplayerAPI::Initialize(const std::optional<std::string>& uuid) {
    // Only an absent identifier throws, and before _uuid changes, so an earlier one is kept; an
    // empty string is accepted.
    if (!uuid) throw ArgumentNullException("uuid");
    _uuid = uuid;
    return true;
}

std::string ConnectionErrorName(ConnectionError error) {
    // Code 15 gives "ConnectionFailed", while 2, which has no enumerator, falls past the switch
    // and gives "2".
    switch (error) {
        case ConnectionError::NoError: return "NoError";
        case ConnectionError::CreateSocketOrThreadFailure: return "CreateSocketOrThreadFailure";
        case ConnectionError::AlreadyConnectedToAnotherServer: return "AlreadyConnectedToAnotherServer";
        case ConnectionError::TooManyConnectedPlayers: return "TooManyConnectedPlayers";
        case ConnectionError::InvalidPassword: return "InvalidPassword";
        case ConnectionError::ConnectionFailed: return "ConnectionFailed";
        case ConnectionError::ConnectionBanned: return "ConnectionBanned";
    }
    // A transport may pass on a code of the networking that has no name here.
    return std::to_string(static_cast<int>(error));
}

}  // namespace vorn
