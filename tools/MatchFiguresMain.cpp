// vorn-ai-figures [--content DIR] [--seeds FIRST LAST] [--difficulty LEVEL] [--ai random|fuzzy]
// Plays the shipped quick match CPU against CPU for each seed and prints the figures of every match as a table:
// rounds, K.O.s, time-overs, steps, damage per round of each side and the fighters' average distance.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "tools/MatchFigures.h"

namespace {

// The level's name as the options screen shows it, or its number.
bool ParseLevel(const char* text, vorn::AIDifficultyLevel& level) {
    static const char* const names[] = {"VeryEasy", "Easy", "Normal", "Hard", "VeryHard", "Impossible"};
    for (int i = 0; i < 6; ++i) {
        if (!std::strcmp(text, names[i]) || (text[0] == '0' + i && !text[1])) {
            level = static_cast<vorn::AIDifficultyLevel>(i);
            return true;
        }
    }
    return false;
}

class QuietSink : public vorn::platform::LogSink {
public:
    void Write(vorn::platform::LogLevel, std::string_view) override {}
};

}  // namespace

int main(int argc, char** argv) {
    std::string content = "content";
    int first = 1, last = 20;
    vorn::MatchFiguresOptions options;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--content") && more) {
            content = argv[++i];
        } else if (!std::strcmp(argv[i], "--seeds") && i + 2 < argc) {
            first = std::atoi(argv[++i]);
            last = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--difficulty") && more) {
            vorn::AIDifficultyLevel level{};
            if (!ParseLevel(argv[++i], level)) {
                std::fprintf(stderr, "vorn-ai-figures: unknown difficulty %s\n", argv[i]);
                return 2;
            }
            options.difficulty = level;
        } else if (!std::strcmp(argv[i], "--ai") && more) {
            const std::string ai = argv[++i];
            if (ai != "random" && ai != "fuzzy") {
                std::fprintf(stderr, "vorn-ai-figures: --ai random|fuzzy\n");
                return 2;
            }
            options.engine = ai == "fuzzy" ? vorn::AIEngine::FuzzyAI : vorn::AIEngine::RandomAI;
        } else {
            std::fprintf(stderr,
                         "usage: vorn-ai-figures [--content DIR] [--seeds FIRST LAST] [--difficulty LEVEL] "
                         "[--ai random|fuzzy]\n");
            return 2;
        }
    }
    vorn::platform::Log::SetSink(std::make_shared<QuietSink>());
    std::vector<vorn::SeedFigures> seeds;
    for (int seed = first; seed <= last; ++seed) {
        seeds.push_back(vorn::PlayForFigures(content, seed, options));
    }
    std::fputs(vorn::FiguresTable(seeds).c_str(), stdout);
    return 0;
}
