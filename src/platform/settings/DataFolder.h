#pragma once
// The folder where the game keeps what it stores: the settings file and downloaded files.
#include <string>

namespace vorn::platform {

// $XDG_DATA_HOME/vorn (when that is an absolute path), else $HOME/.local/share/vorn, unless SetDataFolder chose
// another. Never ends with a separator: the cross-promotion cache appends file names to it directly.
std::string DataFolder();

// The app's --data-dir. An empty path goes back to the environment's folder.
void SetDataFolder(std::string path);

}  // namespace vorn::platform
