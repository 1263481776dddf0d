/*
 * Checks that each call raising an event of Vorn reaches the handlers of that event, with its
 * arguments in order. ListenToAll subscribes handlers that write a line such as "OnHit(hitBox,
 * move, p1)" into a journal, and Cases pairs each raising call with the line it should produce.
 * The objects passed along are tokens, recognised by their address alone. Listeners are static
 * state and hold pointers into the running test, so the fixture clears them before and after each
 * one. The last test checks the values that ResetState leaves in ManagerState.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Vorn.h"
#include "support/ManagerState.h"

namespace vorn {
namespace {

using Names = std::vector<std::string>;

// Distinct non-null records that the events only carry: nothing here looks inside them.
template <class T>
Ref<T> Token() {
    // Allocates a small aligned block and presents its address as a T. No T is ever constructed
    // there, so the result may be compared and passed on but not dereferenced. Each token owns its
    // own block, so tokens alive together have different addresses.
    auto anchor = std::make_shared<std::max_align_t>();
    return Ref<T>(anchor, reinterpret_cast<T*>(anchor.get()));
}

class ManagerEvents : public ::testing::Test {
protected:
    void SetUp() override { Vorn::ResetState(); }
    // The handlers reach the journal through this fixture, so they must be unsubscribed before it
    // is destroyed.
    void TearDown() override { Vorn::ResetState(); }

    const Ref<CharacterInfo> p1 = Token<CharacterInfo>();
    const Ref<CharacterInfo> p2 = Token<CharacterInfo>();
    const Ref<MoveInfo> move = Token<MoveInfo>();
    const Ref<HitBox> hitBox = Token<HitBox>();
    const Ref<BodyPartVisibilityChange> change = Token<BodyPartVisibilityChange>();
    const Ref<MoveParticleEffect> effect = Token<MoveParticleEffect>();
    const Ref<StageOptions> stage = Token<StageOptions>();
    const Ref<InputReferences> input = Token<InputReferences>();
    // Screens travel as plain pointers rather than Ref, so this one points into storage inside the
    // fixture. The array is declared further down, but only its address is taken here.
    VornScreen* const screenA = reinterpret_cast<VornScreen*>(&screenStorage[0]);
    // A resource pairs a path with an asset. The tests recognise it by the asset's address, not by
    // the path.
    const Resource<Template> templateB{"screens/b.json", Token<Template>()};

    // Turns an address back into a readable name. A null pointer gives "null" and an unknown
    // address "?", so a wrong argument shows up in the compared text instead of crashing the test.
    std::string Name(const void* p) const {
        const std::map<const void*, std::string> names = {
            {p1.get(), "p1"},         {p2.get(), "p2"},         {move.get(), "move"},   {hitBox.get(), "hitBox"},
            {change.get(), "change"}, {effect.get(), "effect"}, {stage.get(), "stage"}, {input.get(), "input"},
            {screenA, "screenA"},     {templateB.asset.get(), "templateB"},     {nullptr, "null"},
        };
        auto found = names.find(p);
        return found == names.end() ? "?" : found->second;
    }

    // Subscribes a handler to every event that writes down which event it heard and what it carried.
    void ListenToAll() {
        // Joins the arguments with commas, putting no separator before the first. An event without
        // arguments gives empty brackets, as in "OnTimeOver()".
        auto heard = [this](std::string event, std::vector<std::string> args) {
            std::string line = event + "(";
            for (size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
            journal.push_back(line + ")");
        };
        auto n = [this](const auto& p) { return Name(p.get()); };
        // A stream prints floats in short form, 250.5 as "250.5", where std::to_string would give
        // "250.500000" and miss the expected text.
        auto num = [](auto v) {
            std::ostringstream s;
            s << v;
            return s.str();
        };
        // The helpers heard, n and num are locals of this function, so the handlers copy them;
        // they run long after it has returned. The journal is reached through this.
        Vorn::OnLifePointsChange().Add([=, this](float life, Ref<CharacterInfo> c) {
            heard("OnLifePointsChange", {num(life), n(c)});
        });
        Vorn::OnNewAlert().Add([=, this](const std::string& text, Ref<CharacterInfo> c) {
            heard("OnNewAlert", {text, n(c)});
        });
        Vorn::OnHit().Add([=, this](Ref<HitBox> h, Ref<MoveInfo> m, Ref<CharacterInfo> c) {
            heard("OnHit", {n(h), n(m), n(c)});
        });
        Vorn::OnBlock().Add([=, this](Ref<HitBox> h, Ref<MoveInfo> m, Ref<CharacterInfo> c) {
            heard("OnBlock", {n(h), n(m), n(c)});
        });
        Vorn::OnParry().Add([=, this](Ref<HitBox> h, Ref<MoveInfo> m, Ref<CharacterInfo> c) {
            heard("OnParry", {n(h), n(m), n(c)});
        });
        Vorn::OnMove().Add([=, this](Ref<MoveInfo> m, Ref<CharacterInfo> c) { heard("OnMove", {n(m), n(c)}); });
        // The enumeration is written as its number, so the expected lines carry values such as 6
        // and need no table of names.
        Vorn::OnButton().Add([=, this](ButtonPress b, Ref<CharacterInfo> c) {
            heard("OnButton", {num(static_cast<int>(b)), n(c)});
        });
        Vorn::OnBasicMove().Add([=, this](BasicMoveReference b, Ref<CharacterInfo> c) {
            heard("OnBasicMove", {num(static_cast<int>(b)), n(c)});
        });
        Vorn::OnBodyVisibilityChange().Add(
            [=, this](Ref<MoveInfo> m, Ref<CharacterInfo> c, Ref<BodyPartVisibilityChange> v, Ref<HitBox> h) {
                heard("OnBodyVisibilityChange", {n(m), n(c), n(v), n(h)});
            });
        Vorn::OnParticleEffects().Add([=, this](Ref<MoveInfo> m, Ref<CharacterInfo> c, Ref<MoveParticleEffect> e) {
            heard("OnParticleEffects", {n(m), n(c), n(e)});
        });
        Vorn::OnGameBegin().Add([=, this](Ref<CharacterInfo> a, Ref<CharacterInfo> b, Ref<StageOptions> s) {
            heard("OnGameBegin", {n(a), n(b), n(s)});
        });
        Vorn::OnGameEnds().Add([=, this](Ref<CharacterInfo> w, Ref<CharacterInfo> l) {
            heard("OnGameEnds", {n(w), n(l)});
        });
        Vorn::OnRoundEnds().Add([=, this](Ref<CharacterInfo> w, Ref<CharacterInfo> l) {
            heard("OnRoundEnds", {n(w), n(l)});
        });
        Vorn::OnRoundBegins().Add([=, this](int round) { heard("OnRoundBegins", {num(round)}); });
        Vorn::OnTimer().Add([=, this](float time) { heard("OnTimer", {num(time)}); });
        Vorn::OnTimeOver().Add([=, this] { heard("OnTimeOver", {}); });
        // The list may have any length, so its names are written first and the player number last:
        // two inputs for player 2 give "OnInput(input, input, 2)".
        Vorn::OnInput().Add([=, this](const std::vector<Ref<InputReferences>>& refs, int player) {
            Names args;
            for (const auto& r : refs) args.push_back(n(r));
            args.push_back(num(player));
            heard("OnInput", args);
        });
        Vorn::OnGamePaused().Add([=, this](bool paused) { heard("OnGamePaused", {paused ? "true" : "false"}); });
        Vorn::OnScreenChanged().Add([=, this](VornScreen* previous, const Resource<Template>& next) {
            heard("OnScreenChanged", {Name(previous), Name(next.asset.get())});
        });
        Vorn::OnStoryModeStarted().Add([=, this](Ref<CharacterInfo> c) { heard("OnStoryModeStarted", {n(c)}); });
        Vorn::OnStoryModeCompleted().Add([=, this](Ref<CharacterInfo> c) { heard("OnStoryModeCompleted", {n(c)}); });
    }

    // Pairs a call that raises one event with the exact journal line expected from it.
    struct Case {
        std::function<void()> raise;
        std::string heard;
    };
    std::vector<Case> Cases() const {
        // Holds the same token twice, so the expected line also shows that repeated entries are
        // kept. The lambdas copy this local vector, as they run after the function has returned.
        const std::vector<Ref<InputReferences>> inputs = {input, input};
        // The arguments vary between p1 and p2 so that a swapped or fixed character would show.
        // Events that have no raising function in this table are raised directly through Raise.
        // The fractions 250.5 and 98.75 are exact in binary, so they print without rounding.
        return {
            {[=, this] { Vorn::SetLifePoints(250.5f, p2); }, "OnLifePointsChange(250.5, p2)"},
            {[=, this] { Vorn::FireAlert("Fight", nullptr); }, "OnNewAlert(Fight, null)"},
            {[=, this] { Vorn::FireAlert("K.O.", p1); }, "OnNewAlert(K.O., p1)"},
            {[=, this] { Vorn::FireHit(hitBox, move, p1); }, "OnHit(hitBox, move, p1)"},
            {[=, this] { Vorn::FireBlock(hitBox, move, p2); }, "OnBlock(hitBox, move, p2)"},
            {[=, this] { Vorn::FireParry(hitBox, move, p1); }, "OnParry(hitBox, move, p1)"},
            {[=, this] { Vorn::FireMove(move, p2); }, "OnMove(move, p2)"},
            {[=, this] { Vorn::FireButton(static_cast<ButtonPress>(6), p1); }, "OnButton(6, p1)"},
            {[=, this] { Vorn::FireBasicMove(static_cast<BasicMoveReference>(12), p2); }, "OnBasicMove(12, p2)"},
            {[=, this] { Vorn::FireBodyVisibilityChange(move, p1, change, hitBox); },
             "OnBodyVisibilityChange(move, p1, change, hitBox)"},
            {[=, this] { Vorn::FireParticleEffects(move, p2, effect); }, "OnParticleEffects(move, p2, effect)"},
            {[=, this] { Vorn::FireRoundEnds(p2, p1); }, "OnRoundEnds(p2, p1)"},
            {[=, this] { Vorn::FireRoundBegins(3); }, "OnRoundBegins(3)"},
            {[=, this] { Vorn::FireTimeOver(); }, "OnTimeOver()"},
            {[=, this] { Vorn::CastInput(inputs, 2); }, "OnInput(input, input, 2)"},
            {[=, this] { Vorn::OnGameBegin().Raise(p1, p2, stage); }, "OnGameBegin(p1, p2, stage)"},
            {[=, this] { Vorn::OnGameEnds().Raise(p1, p2); }, "OnGameEnds(p1, p2)"},
            {[=, this] { Vorn::OnTimer().Raise(98.75f); }, "OnTimer(98.75)"},
            {[=, this] { Vorn::OnGamePaused().Raise(true); }, "OnGamePaused(true)"},
            {[=, this] { Vorn::OnScreenChanged().Raise(screenA, templateB); }, "OnScreenChanged(screenA, templateB)"},
            {[=, this] { Vorn::OnStoryModeStarted().Raise(p1); }, "OnStoryModeStarted(p1)"},
            {[=, this] { Vorn::OnStoryModeCompleted().Raise(p2); }, "OnStoryModeCompleted(p2)"},
        };
    }

    Names journal;

private:
    // Raw aligned bytes that lend screenA a distinct address; no screen is built in them.
    alignas(16) char screenStorage[2][16] = {};
};

TEST_F(ManagerEvents, EachRaiserReachesOnlyItsOwnEventWithItsArgumentsInOrder) {
    ListenToAll();
    for (const Case& c : Cases()) {
        journal.clear();
        c.raise();
        // Comparing the whole journal with a single line also proves that no other event was
        // heard, since the handlers of all of them are subscribed.
        EXPECT_EQ(journal, Names{c.heard});
    }
}

TEST_F(ManagerEvents, RaisingWithoutListenersDoesNothing) {
    // ListenToAll is not called here, so the same calls meet events without handlers and have to
    // return quietly.
    for (const Case& c : Cases()) c.raise();
    EXPECT_FALSE(Vorn::OnHit().HasListeners());
    EXPECT_TRUE(journal.empty());
}

struct Hud {
    int moves = 0;
    void Moved(Ref<MoveInfo>, Ref<CharacterInfo>) { ++moves; }
};

// Adding does not look for duplicates, so two equal handlers give two calls. Remove takes away one
// of them, found by comparing target and method, since the handler passed in is newly built. The
// count goes from 0 to 2 and then to 3.
TEST_F(ManagerEvents, AHandlerAddedTwiceRunsTwiceUntilRemovedOnce) {
    Hud hud;
    Vorn::OnMove().Add(Vorn::MoveHandler::Of<&Hud::Moved>(&hud));
    Vorn::OnMove().Add(Vorn::MoveHandler::Of<&Hud::Moved>(&hud));
    Vorn::FireMove(move, p1);
    EXPECT_EQ(hud.moves, 2);

    Vorn::OnMove().Remove(Vorn::MoveHandler::Of<&Hud::Moved>(&hud));
    Vorn::FireMove(move, p1);
    EXPECT_EQ(hud.moves, 3);

    // One handler is still subscribed here. The reset drops it, so the next raise leaves the count
    // at 3.
    Vorn::ResetState();
    Vorn::FireMove(move, p1);
    EXPECT_EQ(hud.moves, 3) << "a fresh state has no listeners";
}

TEST_F(ManagerEvents, RaisersPassTheirArgumentsOnWithoutCopies) {
    const std::vector<Ref<InputReferences>> inputs = {input};
    // Has to be a std::string: a literal would be converted to a temporary at the call, leaving no
    // address to compare with.
    const std::string text = "First Hit";
    const void* seenInputs = nullptr;
    const void* seenText = nullptr;
    // Stores the address of what the handler receives. It equals the address of the caller's
    // object only if nothing was copied on the way. The captured locals end with the test body, so
    // the events must not be raised again before TearDown clears them.
    Vorn::OnInput().Add([&](const std::vector<Ref<InputReferences>>& refs, int) { seenInputs = &refs; });
    Vorn::OnNewAlert().Add([&](const std::string& t, Ref<CharacterInfo>) { seenText = &t; });
    Vorn::CastInput(inputs, 1);
    Vorn::FireAlert(text, p1);
    EXPECT_EQ(seenInputs, &inputs);
    EXPECT_EQ(seenText, &text);
}

TEST(ManagerState, AFreshStateIsWhatTheStaticInitialiserLeaves) {
    Vorn::ResetState();
    // Changes a flag and a queue first, so the second reset has something to undo and the checks
    // below cannot pass merely because nothing was touched.
    ManagerState::gameRunning() = true;
    ManagerState::localDelayedActions().emplace_back(Vorn::Action(), 3);
    Vorn::ResetState();
    const ManagerState s;

    // Each key is held by pointer next to its expected text, so the loop compares the contents of
    // the strings and not their addresses.
    const std::pair<const std::string*, const char*> keys[] = {
        {&s.MusicEnabledKey(), "MusicEnabled"},       {&s.MusicVolumeKey(), "MusicVolume"},
        {&s.SoundsEnabledKey(), "SoundsEnabled"},     {&s.SoundsVolumeKey(), "SoundsVolume"},
        {&s.DifficultyLevelKey(), "DifficultyLevel"}, {&s.DebugModeKey(), "DebugMode"},
    };
    for (const auto& [key, text] : keys) EXPECT_EQ(*key, text);

    EXPECT_EQ(s.config(), nullptr);
    EXPECT_EQ(s.gameMode(), GameMode::None);
    // Of the flags checked here this is the one that starts as true, so a reset that merely
    // cleared everything to zero would fail.
    EXPECT_TRUE(s.normalizedCam());
    EXPECT_FALSE(s.gameRunning());
    EXPECT_TRUE(s.localDelayedActions().empty());
    EXPECT_TRUE(s.synchronizedDelayedActions().empty());
    EXPECT_TRUE(s.preloadedObjectList().empty());
    EXPECT_TRUE(s.unlockedCharactersInStoryMode().empty());
    EXPECT_TRUE(s.unlockedCharactersInVersusMode().empty());
    EXPECT_FALSE(s.isBluetoothMode() || s.applicationQuitting() || s.networkConnectionClosed());
    EXPECT_EQ(s.currentNetworkFrame(), 0);
}

}  // namespace
}  // namespace vorn
