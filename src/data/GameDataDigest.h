#pragma once
// The game data that two devices must share to fight each other: the game's version and a digest of the records
// the fight reads. The configuration (config.json) counts without its network port, its debug switches and its
// references to pictures; then every JSON file in the folders of characters, moves (and their hits), computer
// opponents, stages, clips and models, each as its path and its canonical JSON (the same value whatever its
// spacing, line ends or key order; references to pictures left out). Files go in the byte order of their paths, so
// the digest is the same on every machine and from every compiler. Pictures, sounds, screens and the data folder
// do not count.
#include <cstdint>
#include <filesystem>
#include <string>

namespace vorn {

// The game's version, as the build names it.
const char* GameVersion();

// FNV-1a (64 bits) over the content under root, as described above. Missing files and folders count as absent; a
// file that cannot be read or parsed counts by its bytes.
std::uint64_t GameDataDigest(const std::filesystem::path& root);

// "VERSION DIGEST", the digest in 16 hexadecimal digits: what the transports present as the game data.
std::string GameDataIdentity(const std::filesystem::path& root);

}  // namespace vorn
