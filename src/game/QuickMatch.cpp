/*
 * Turns a loaded configuration into an immediate versus fight, runs it between two computer
 * players and prints how it goes. RunHeadlessMatch prepares the configuration, gives up when a
 * character or stage model is missing, seeds the random generator and then drives GameLoop frame
 * by frame. MatchReport follows the fight through the manager's events, and its gameEnded flag can
 * end the frame loop early. It is built before the loop so that its handlers are in place first.
 */
#include "game/QuickMatch.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "game/GameLoop.h"
#include "game/StateHash.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/random/Random.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"

namespace vorn {

namespace {

std::string NameOf(const Ref<CharacterInfo>& character) {
    return character && !character->characterName.empty() ? character->characterName : "nobody";
}

// The step being run when an event of the fixed step is raised.
long long CurrentStep() { return platform::Time::fixedStepCount() + 1; }

int RoundsWonBy(const Ref<CharacterInfo>& character) {
    for (int player : {1, 2}) {
        auto fighter = Vorn::GetControlsScript(player);
        if (fighter && fighter->myInfo == character) return fighter->roundsWon;
    }
    return 0;
}

int CurrentRound() {
    const auto& config = Vorn::config();
    return config ? config->currentRound : 0;
}

// What the quick match cannot fight without, or empty: each fighter's character with its model and the stage with
// its own.
std::string MissingForTheMatch(const GlobalInfo& config) {
    const Ref<CharacterInfo>* fighters[] = {&config.p1CharStorage, &config.p2CharStorage};
    for (int player : {1, 2}) {
        const Ref<CharacterInfo>& character = *fighters[player - 1];
        if (!character) return "no character for player " + std::to_string(player);
        if (!character->characterPrefab) return NameOf(character) + " (" + character->assetPath + ") has no model";
    }
    if (!config.selectedStage) return "no stage";
    const StageOptions& stage = *config.selectedStage;
    bool hasModel = static_cast<bool>(stage.prefab);
    // In this mode the stage's own prefab does not count: the answer above is replaced by whether
    // the resource path loads. An empty path is ruled out before the loader is called.
    if (config.stagePrefabStorage == StorageMode::ResourcesFolder) {
        platform::LoadReport report;
        hasModel = !stage.stageResourcePath.empty() &&
                   platform::Resources::LoadResource<platform::Template>(stage.stageResourcePath, report);
    }
    if (!hasModel) return "the stage " + stage.stageName + " has no model";
    return {};
}

}  // namespace

// debugOptions must be set, as it is dereferenced at once. A stage already selected is kept; with
// none selected and none listed it stays null, which MissingForTheMatch reports as "no stage".
void PrepareQuickMatch(GlobalInfo& config, bool cpu1, bool swapSides) {
    config.debugOptions->startGameImmediately = true;
    config.debugOptions->skipLoadingScreen = true;
    config.debugOptions->trainingMode = false;
    config.p1CPUControl = cpu1;
    config.p2CPUControl = true;
    if (swapSides) std::swap(config.p1CharStorage, config.p2CharStorage);
    // No menu chooses the stage: the first one the configuration lists.
    if (!config.selectedStage && !config.stages.empty()) config.selectedStage = config.stages.front();
}

// The handlers are kept in members so that the destructor can remove what was added here. They
// capture this, so the report must keep its address while subscribed.
MatchReport::MatchReport(Print print) : print_(std::move(print)) {
    onRoundEnds_ = [this](Ref<CharacterInfo> winner, Ref<CharacterInfo> loser) { RoundEnds(winner, loser); };
    onGameEnds_ = [this](Ref<CharacterInfo> winner, Ref<CharacterInfo> loser) { GameEnds(winner, loser); };
    onTimeOver_ = [this] { TimeOver(); };
    Vorn::OnRoundEnds().Add(onRoundEnds_);
    Vorn::OnGameEnds().Add(onGameEnds_);
    Vorn::OnTimeOver().Add(onTimeOver_);
}

MatchReport::~MatchReport() {
    Vorn::OnRoundEnds().Remove(onRoundEnds_);
    Vorn::OnGameEnds().Remove(onGameEnds_);
    Vorn::OnTimeOver().Remove(onTimeOver_);
}

// After a time over the round's end is decided by an action delayed by 3 seconds, so timeOver_
// carries the reason across the steps between. Clearing it here lets the next round count as a
// K.O. unless its own time runs out.
void MatchReport::RoundEnds(const Ref<CharacterInfo>& winner, const Ref<CharacterInfo>&) {
    ++roundsEnded_;
    print_("Round " + std::to_string(CurrentRound()) + ": " + NameOf(winner) +
           (timeOver_ ? " wins on time" : " wins by K.O.") + " at step " + std::to_string(CurrentStep()));
    timeOver_ = false;
}

void MatchReport::TimeOver() {
    ++timeOvers_;
    timeOver_ = true;
    print_("Round " + std::to_string(CurrentRound()) + ": time over at step " + std::to_string(CurrentStep()));
}

void MatchReport::GameEnds(const Ref<CharacterInfo>& winner, const Ref<CharacterInfo>& loser) {
    gameEnded_ = true;
    print_("Winner: " + NameOf(winner) + " " + std::to_string(RoundsWonBy(winner)) + "-" +
           std::to_string(RoundsWonBy(loser)) + " after " + std::to_string(CurrentStep()) + " steps");
}

// The longest text takes 19 characters of lead, 20 for the number, 2 for the colon and space, 16
// hex digits and the terminator: 58 of the 64. A hash of 0xabc prints as 0000000000000abc.
std::string HashLine(long long step, std::uint64_t hash) {
    char text[64];
    std::snprintf(text, sizeof text, "state hash at step %lld: %016" PRIx64, step, hash);
    return text;
}

HeadlessMatchResult RunHeadlessMatch(const Ref<GlobalInfo>& config, const HeadlessMatchOptions& options,
                                     const MatchReport::Print& print, const HeadlessMatchHooks& hooks) {
    HeadlessMatchResult result;
    if (!config) return result;
    PrepareQuickMatch(*config, true, options.swapSides);
    if (const std::string missing = MissingForTheMatch(*config); !missing.empty()) {
        print("Cannot start the match: " + missing);
        return result;
    }
    result.started = true;
    // The demo's computer players are the ones asked for (the random opponent unless told), whatever the
    // configuration picks for play.
    config->aiOptions->engine = options.engine;
    // Seeded before the loop is built, so that draws made while it starts follow the seed too.
    platform::Random::Engine().InitState(options.seed);
    MatchReport report(print);
    GameLoop loop(config);
    if (hooks.started) hooks.started();
    long long nextHash = options.hashEvery;
    // Frames of one fixed step each; a frame held back for a controller runs no step, so frames are bounded too.
    const long long maxFrames = options.maxSteps * 2 + 1000;
    // The default 40000 steps allow 81000 frames, so a controller that never becomes ready cannot
    // keep the run going for ever.
    while (!(options.stopAtGameEnd && report.gameEnded()) && loop.fixedSteps() < options.maxSteps && loop.frames() < maxFrames) {
        loop.Frame();
        if (hooks.afterFrame) hooks.afterFrame(loop);
        // With hashEvery at 100 the first line comes at step 100 and the next at 200. Advancing
        // nextHash keeps a frame that ran no step from printing the same line again.
        if (options.hashEvery > 0 && loop.fixedSteps() >= nextHash) {
            print(HashLine(loop.fixedSteps(), StateHash::OfMatch()));
            nextHash += options.hashEvery;
        }
    }
    result.gameEnded = report.gameEnded();
    result.steps = loop.fixedSteps();
    result.finalHash = StateHash::OfMatch();
    if (options.hashEvery > 0) print("final " + HashLine(result.steps, result.finalHash));
    Vorn::OnApplicationQuit();
    return result;
}

}  // namespace vorn
