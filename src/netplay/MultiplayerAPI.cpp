/*
 * Stores the uuid, throwing when none is given; an empty string is accepted.
 */
#include "netplay/MultiplayerAPI.h"

#include "data/Exceptions.h"

namespace vorn {

bool MultiplayerAPI::Initialize(const std::optional<std::string>& uuid) {
    if (!uuid) throw ArgumentNullException("uuid");
    _uuid = uuid;
    return true;
}

}  // namespace vorn
