#pragma once
// The match the executable starts from the content's configuration: the quick start straight into a versus
// fight, and what a run prints of it (each round's end, the winner). The headless run is CPU against CPU and
// replays exactly for a seed: the computer players' real-time clock follows the frames, one fixed step per frame.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Forward.h"
#include "core/Vorn.h"

namespace vorn {

class GameLoop;

// Sets a loaded configuration up for the quick start: versus mode with no menus or loading screen, player 2 a
// computer player and player 1 one too when `cpu1`; `swapSides` swaps the two characters.
void PrepareQuickMatch(GlobalInfo& config, bool cpu1, bool swapSides);

// Listens to the manager while it lives and prints, as they happen:
//   "Round 2: Doran wins by K.O. at step 4210", "Round 3: time over at step 5941",
//   "Round 3: Kira wins on time at step 6121", "Winner: Doran 2-1 after 12873 steps".
class MatchReport {
public:
    using Print = std::function<void(const std::string&)>;
    explicit MatchReport(Print print);
    ~MatchReport();
    MatchReport(const MatchReport&) = delete;
    MatchReport& operator=(const MatchReport&) = delete;

    bool gameEnded() const { return gameEnded_; }
    int roundsEnded() const { return roundsEnded_; }
    int timeOvers() const { return timeOvers_; }

private:
    void RoundEnds(const Ref<CharacterInfo>& winner, const Ref<CharacterInfo>& loser);
    void GameEnds(const Ref<CharacterInfo>& winner, const Ref<CharacterInfo>& loser);
    void TimeOver();

    Print print_;
    Vorn::GameEndsHandler onRoundEnds_;
    Vorn::GameEndsHandler onGameEnds_;
    Vorn::TimeOverHandler onTimeOver_;
    bool timeOver_ = false;  // the running round ran out of time
    bool gameEnded_ = false;
    int roundsEnded_ = 0;
    int timeOvers_ = 0;
};

struct HeadlessMatchOptions {
    int seed = 0;
    long long maxSteps = 40000;
    bool swapSides = false;
    // With a value above 0: the state hash is printed after every this many fixed steps, and at the end.
    long long hashEvery = 0;
    // False: the run goes on after the game's end, up to maxSteps (a determinism check of a fixed length).
    bool stopAtGameEnd = true;
    // The computer players of both sides (zero: the random opponent).
    AIEngine engine{};
};

struct HeadlessMatchResult {
    // Both fighters' characters and the stage had their models (a model that failed to load counts as missing);
    // otherwise nothing ran and the run printed "Cannot start the match: " and what is missing.
    bool started = false;
    bool gameEnded = false;  // OnGameEnds was raised before the step bound
    long long steps = 0;
    std::uint64_t finalHash = 0;
};

// What the caller adds to a run, each optional: once the manager has started (the UI scene), and after every frame
// (pictures, per-step hashes).
struct HeadlessMatchHooks {
    std::function<void()> started;
    std::function<void(GameLoop&)> afterFrame;
};

// Starts the manager on `config` (after the engine reset and the content root are set), CPU against CPU, and runs
// one frame per fixed step until the game ends or maxSteps steps have run. Without a model for either fighter or
// for the stage there is nothing to fight on: it prints so and runs nothing.
HeadlessMatchResult RunHeadlessMatch(const Ref<GlobalInfo>& config, const HeadlessMatchOptions& options,
                                     const MatchReport::Print& print, const HeadlessMatchHooks& hooks = {});

// "state hash at step N: 0123456789abcdef"
std::string HashLine(long long step, std::uint64_t hash);

}  // namespace vorn
