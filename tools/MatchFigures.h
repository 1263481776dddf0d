#pragma once
// What the computer players make of a headless quick match: per seed the rounds, how each ended, the steps, the
// damage each side dealt in each round and the average distance of the fighters. The tuning of the shipped AI
// definitions is read from these figures (tools/MatchFiguresMain.cpp prints them as a table).
#include <optional>
#include <string>
#include <vector>

#include "data/AIRecords.h"

namespace vorn {

struct RoundFigures {
    bool knockOut = false;   // ended by a K.O. (else at time over)
    float damage[2] = {};    // life taken from the other side by player 1 and by player 2
};

struct SeedFigures {
    int seed = 0;
    bool gameEnded = false;  // a winner inside the step bound
    long long steps = 0;
    std::vector<RoundFigures> rounds;
    double averageDistance = 0;  // the fighters' normalised distance (0 to 1), averaged over the fight's steps

    int knockOuts() const;
    int timeOvers() const;
    // Damage dealt per round by player 1 (0) or 2 (1).
    double DamagePerRound(int side) const;
    // A round in which neither side took life.
    bool HasRoundWithoutDamage() const;
};

struct MatchFiguresOptions {
    long long maxSteps = 40000;
    // The difficulty chosen before the game starts; unset: the configuration's own.
    std::optional<AIDifficultyLevel> difficulty;
    AIEngine engine = AIEngine::FuzzyAI;
};

// Plays the shipped quick match (content folder `content`) CPU against CPU for one seed on a fresh engine.
SeedFigures PlayForFigures(const std::string& content, int seed, const MatchFiguresOptions& options = {});

// Figures of several seeds taken together.
struct FiguresSummary {
    int matches = 0, winners = 0, rounds = 0, knockOuts = 0, roundsWithoutDamage = 0;
    double damagePerRound[2] = {};
    double averageDistance = 0;

    double KnockOutRate() const { return rounds ? static_cast<double>(knockOuts) / rounds : 0; }
};
FiguresSummary Summarise(const std::vector<SeedFigures>& seeds);

// "seed  rounds  K.O.  time-overs  steps  damage/round P1  P2  distance" lines, one per seed, and the totals.
std::string FiguresTable(const std::vector<SeedFigures>& seeds);

}  // namespace vorn
