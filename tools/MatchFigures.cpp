/*
 * Measures headless matches from outside the game, through two callbacks. After a frame, one
 * samples the fighters' life and distance into the current round; the other reads the match's
 * printed lines and closes that round when a win is announced. PlayForFigures resets the engine
 * before and after a match, so seeds don't share a game. Summarise and FiguresTable then work on
 * the collected numbers alone.
 */
#include "tools/MatchFigures.h"

#include <cstdio>

#include "game/GameLoop.h"
#include "game/GameTypes.h"
#include "game/QuickMatch.h"
#include "core/Vorn.h"
#include "data/CharacterInfo.h"
#include "data/GlobalInfo.h"
#include "fighter/ControlsScript/ControlsScript.h"
#include "platform/resources/Resources.h"

namespace vorn {

int SeedFigures::knockOuts() const {
    int n = 0;
    for (const auto& round : rounds) n += round.knockOut ? 1 : 0;
    return n;
}

// Whatever didn't end by K.O. counts as a time-over.
int SeedFigures::timeOvers() const { return static_cast<int>(rounds.size()) - knockOuts(); }

double SeedFigures::DamagePerRound(int side) const {
    if (rounds.empty()) return 0;
    double sum = 0;
    for (const auto& round : rounds) sum += round.damage[side];
    return sum / static_cast<double>(rounds.size());
}

bool SeedFigures::HasRoundWithoutDamage() const {
    for (const auto& round : rounds)
        if (round.damage[0] <= 0 && round.damage[1] <= 0) return true;
    return false;
}

SeedFigures PlayForFigures(const std::string& content, int seed, const MatchFiguresOptions& options) {
    SeedFigures figures;
    figures.seed = seed;
    GameLoop::ResetEngine();
    RegisterGameTypes();  // the engine reset empties the type registry
    platform::Resources::SetRoot(content);
    auto config = platform::Resources::Load<GlobalInfo>("config.json");
    // Without a configuration the result holds just the seed; Summarise still counts it as a
    // match, with no winner and no rounds.
    if (!config) return figures;
    // Set in the loaded configuration before the match is started with it.
    if (options.difficulty) config->aiOptions->selectedDifficultyLevel = *options.difficulty;

    HeadlessMatchOptions match;
    match.seed = seed;
    match.maxSteps = options.maxSteps;
    match.engine = options.engine;

    RoundFigures current;
    // -1 means no reading yet, so a fighter's first life value isn't taken for a loss.
    float life[2] = {-1, -1};
    double distanceSum = 0;
    long long distanceSteps = 0, sampled = 0;
    HeadlessMatchHooks hooks;
    hooks.afterFrame = [&](GameLoop& loop) {
        // A frame may pass without a fixed step; sampling it again would give the same position
        // extra weight in the average distance.
        if (loop.fixedSteps() == sampled) return;
        sampled = loop.fixedSteps();
        auto fighters = {Vorn::GetControlsScript(1), Vorn::GetControlsScript(2)};
        int side = 0;
        bool both = true;
        for (const auto& fighter : fighters) {
            if (!fighter || !fighter->myInfo) {
                both = false;
                // The side must advance even when a fighter is absent, or player 2's life would be
                // stored as player 1's.
                ++side;
                continue;
            }
            // For example, player 1 falling from 1000 to 940 adds 60 to damage[1], player 2's
            // entry.
            const float now = fighter->myInfo->currentLifePoints;
            // Life lost by this side is damage dealt by the other; a rise is the next round's refill.
            if (life[side] >= 0 && now < life[side]) current.damage[1 - side] += life[side] - now;
            // Stored after a rise as well, so losses in the next round are measured from the
            // refilled life.
            life[side] = now;
            ++side;
        }
        if (both) {
            distanceSum += static_cast<double>(Vorn::GetControlsScript(1)->normalizedDistance);
            ++distanceSteps;
        }
    };
    const auto print = [&](const std::string& line) {
        // rfind with position 0 tests just the start of the line. Lines that don't announce a
        // round's winner are ignored.
        if (line.rfind("Round ", 0) != 0 || line.find(" wins ") == std::string::npos) return;
        current.knockOut = line.find(" wins by K.O.") != std::string::npos;
        figures.rounds.push_back(current);
        // Starts the next round at zero damage. Damage sampled after the last announced win goes
        // into no round.
        current = {};
    };
    const auto result = RunHeadlessMatch(config, match, print, hooks);
    figures.gameEnded = result.gameEnded;
    figures.steps = result.steps;
    figures.averageDistance = distanceSteps ? distanceSum / static_cast<double>(distanceSteps) : 0;
    // The figures are plain values, so they outlast the engine.
    GameLoop::ResetEngine();
    return figures;
}

FiguresSummary Summarise(const std::vector<SeedFigures>& seeds) {
    FiguresSummary s;
    double damage[2] = {};
    for (const auto& seed : seeds) {
        ++s.matches;
        s.winners += seed.gameEnded ? 1 : 0;
        s.rounds += static_cast<int>(seed.rounds.size());
        s.knockOuts += seed.knockOuts();
        for (const auto& round : seed.rounds) {
            if (round.damage[0] <= 0 && round.damage[1] <= 0) ++s.roundsWithoutDamage;
            // Summed over rounds, not averaged per match: 2 rounds at 500 and 3 at 1000 give 4000
            // / 5 = 800, where the mean of the two matches would be 750.
            damage[0] += round.damage[0];
            damage[1] += round.damage[1];
        }
        // Here each match has equal weight, however long it lasted.
        s.averageDistance += seed.averageDistance;
    }
    for (int side : {0, 1}) s.damagePerRound[side] = s.rounds ? damage[side] / s.rounds : 0;
    if (s.matches) s.averageDistance /= s.matches;
    return s;
}

std::string FiguresTable(const std::vector<SeedFigures>& seeds) {
    std::string out = "| seed | rounds | K.O. | time-overs | steps | winner | damage/round P1 | damage/round P2 | distance |\n"
                      "|---|---|---|---|---|---|---|---|---|\n";
    char line[256];
    for (const auto& s : seeds) {
        std::snprintf(line, sizeof line, "| %d | %zu | %d | %d | %lld | %s | %.0f | %.0f | %.3f |\n", s.seed,
                      s.rounds.size(), s.knockOuts(), s.timeOvers(), s.steps, s.gameEnded ? "yes" : "no",
                      s.DamagePerRound(0), s.DamagePerRound(1), s.averageDistance);
        out += line;
    }
    const auto t = Summarise(seeds);
    // The steps column stays empty in this row. With 3 K.O.s in 4 rounds the K.O. column reads "3
    // (75 %)".
    std::snprintf(line, sizeof line,
                  "| all %d | %d | %d (%.0f %%) | %d | | %d of %d | %.0f | %.0f | %.3f |\nrounds without damage: %d\n",
                  t.matches, t.rounds, t.knockOuts, 100 * t.KnockOutRate(), t.rounds - t.knockOuts, t.winners,
                  t.matches, t.damagePerRound[0], t.damagePerRound[1], t.averageDistance, t.roundsWithoutDamage);
    out += line;
    return out;
}

}  // namespace vorn
