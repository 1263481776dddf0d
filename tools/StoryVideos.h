#pragma once
// The story's video clips, made in code: solid-colour pictures encoded with libavcodec's MPEG-4 encoder into MP4
// files, bit-exact, so that the same run always writes the same bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorn::tools {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// One picture per colour, `fps` pictures a second; false, with `error` set, when the file cannot be written.
bool EncodeColourClip(const std::filesystem::path& file, const std::vector<Rgb>& pictures, int fps, int width,
                      int height, std::string& error);

// The story's ending, picture by picture: two seconds at 25 pictures a second, from night blue to dawn gold.
constexpr int kEndingFps = 25;
std::vector<Rgb> EndingPictures();

// Writes every clip under outDir (story/..., as content/ holds them).
bool WriteStoryVideos(const std::filesystem::path& outDir, std::string& error);

}  // namespace vorn::tools
