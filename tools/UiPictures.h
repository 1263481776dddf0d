#pragma once
// The HUD's and the menus' pictures, drawn in code: round markers, the fighters' small and big portraits, the
// 24-pixel input icons and the stage's screenshot.
#include <filesystem>
#include <string>

namespace vorn::tools {

// Writes every picture under outDir (ui/..., as content/ holds them); false, with `error` set, on the first file
// that cannot be written. The same run always writes the same bytes.
bool WriteUiPictures(const std::filesystem::path& outDir, std::string& error);

}  // namespace vorn::tools
