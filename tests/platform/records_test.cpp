#include <gtest/gtest.h>

#include "LoadingTest.h"
#include "TempDir.h"
#include "platform/resources/Resources.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LoadReport;
using platform::LogLevel;
using platform::Resources;

enum class Stance : int { Low = 0, Mid = 1, High = 2 };
VORN_ENUM_RANGE(Stance, 0, 2)

struct Sound {};

struct Box {
    float radius = 0.5f;
    Stance stance = Stance::Mid;
    Vector3 offset{0, 1, 0};
    Color color = Color::white;
    template <class V>
    static void Fields(V& v) {
        v("radius", &Box::radius);
        v("stance", &Box::stance);
        v("offset", &Box::offset);
        v("color", &Box::color);
    }
};

class Move;

class Fighter : public DataAsset {
public:
    int lifePoints = 1000;
    std::string title;
    Ref<Box> body = New<Box>();
    std::vector<Ref<Box>> boxes;
    std::vector<Stance> stances;
    std::vector<Ref<Move>> moves;
    Resource<Sound> deathSound;
    List<int> stages = NewList<int>();
    bool casted = false;

    template <class V>
    static void Fields(V& v) {
        v("lifePoints", &Fighter::lifePoints);
        v("title", &Fighter::title);
        v("body", &Fighter::body);
        v("boxes", &Fighter::boxes);
        v("stances", &Fighter::stances);
        v("moves", &Fighter::moves);
        v("deathSound", &Fighter::deathSound);
        v("stages", &Fighter::stages);
        v("casted", &Fighter::casted, platform::Runtime);
    }
};

class Move : public DataAsset {
public:
    int frames = 15;
    Ref<Move> next;
    Ref<Fighter> owner;
    template <class V>
    static void Fields(V& v) {
        v("frames", &Move::frames);
        v("next", &Move::next);
        v("owner", &Move::owner);
    }
};

class RecordLoading : public testing::LoadingTest {};

TEST_F(RecordLoading, ReadsFieldsByNameAndKeepsDefaultsOfMissingOnes) {
    dir.Write("ryu.json", R"({"lifePoints": 900, "boxes": [{"radius": 2, "offset": {"x": 3}}, {"stance": 2, "offset": [1, 2, 3], "color": {"a": 0.5}}, null],
                              "stances": [0, 2], "stages": [3, 1]})");
    auto fighter = Resources::Load<Fighter>("ryu.json", report);
    ASSERT_TRUE(fighter);
    EXPECT_FALSE(report.HasErrors());
    EXPECT_EQ(fighter->name, "ryu");
    EXPECT_EQ(fighter->lifePoints, 900);
    ASSERT_TRUE(fighter->body);  // nested record present though absent from the file
    EXPECT_FLOAT_EQ(fighter->body->radius, 0.5f);
    ASSERT_EQ(fighter->boxes.size(), 3u);
    EXPECT_FLOAT_EQ(fighter->boxes[0]->radius, 2.0f);
    EXPECT_EQ(fighter->boxes[0]->stance, Stance::Mid);
    EXPECT_EQ(fighter->boxes[1]->stance, Stance::High);
    EXPECT_TRUE(fighter->boxes[0]->offset.Equals(Vector3{3, 1, 0}));
    EXPECT_TRUE(fighter->boxes[1]->offset.Equals(Vector3{1, 2, 3}));
    EXPECT_EQ(fighter->boxes[1]->color.a, 0.5f);
    EXPECT_EQ(fighter->boxes[1]->color.r, 1.0f);
    EXPECT_EQ(fighter->boxes[2], nullptr);
    EXPECT_EQ(fighter->stances, (std::vector<Stance>{Stance::Low, Stance::High}));
    EXPECT_EQ(*fighter->stages, (std::vector<int>{3, 1}));
}

TEST_F(RecordLoading, ProblemsNameFileAndFieldAndFallBack) {
    struct Case {
        const char* json;
        LogLevel level;
        const char* text;
    };
    const Case cases[] = {
        {R"({"lifePoints": "lots"})", LogLevel::Error, "bad.json: lifePoints: expected a whole number, found string"},
        {R"({"lifePoints": 1.5})", LogLevel::Error, "bad.json: lifePoints: expected a whole number, found number"},
        {R"({"body": {"stance": 7}})", LogLevel::Error, "bad.json: body.stance: unknown enumeration number 7"},
        {R"({"boxes": [{}, {"radius": true}]})", LogLevel::Error,
         "bad.json: boxes[1].radius: expected a number, found boolean"},
        {R"({"body": {"offset": {"x": "far"}}})", LogLevel::Error,
         "bad.json: body.offset: expected a value of its kind, found object"},
        {R"({"boxes": {}})", LogLevel::Error, "bad.json: boxes: expected an array, found object"},
        {R"({"lifePoint": 3})", LogLevel::Warning, "bad.json: lifePoint: unknown field"},
        {R"({"casted": true})", LogLevel::Warning, "bad.json: casted: unknown field"},
        {"{\n\"lifePoints\": 3,\n\"title\": \n}", LogLevel::Error, "bad.json: malformed JSON at line 4"},
        {R"({"moves": ["nowhere.json"]})", LogLevel::Error, "bad.json: moves[0]: missing file \"nowhere.json\""},
        {R"({"moves": ["../outside.json"]})", LogLevel::Error,
         "bad.json: moves[0]: bad path \"../outside.json\": path leaves the content folder"},
        {R"({"deathSound": "die.wav"})", LogLevel::Error, "bad.json: deathSound: missing file \"die.wav\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LoadReport r;
        auto fighter = LoadFresh<Fighter>("bad.json", c.json, r);
        ASSERT_TRUE(testing::OnlyIssue(r, c.level, c.text));
        EXPECT_TRUE(log.Contains(c.text));
        if (fighter) {
            EXPECT_EQ(fighter->lifePoints, std::string(c.json).find("\"lifePoints\": 3") != std::string::npos
                                               ? 3
                                               : 1000);
            EXPECT_TRUE(fighter->body);
            EXPECT_EQ(fighter->body->stance, Stance::Mid);
        }
    }
}

TEST_F(RecordLoading, AssetReferencesKeepIdentityAndCirclesResolveToOneObject) {
    dir.Write("ken.json", R"({"moves": ["moves/a.json", "moves/./a.json", "moves/b.json"]})");
    dir.Write("moves/a.json", R"({"frames": 20, "next": "moves/b.json", "owner": "ken.json"})");
    dir.Write("moves/b.json", R"({"next": "moves/a.json"})");
    auto ken = Resources::Load<Fighter>("ken.json", report);
    ASSERT_TRUE(ken);
    EXPECT_FALSE(report.HasErrors());
    ASSERT_EQ(ken->moves.size(), 3u);
    EXPECT_EQ(ken->moves[0], ken->moves[1]);
    EXPECT_EQ(ken->moves[0]->next, ken->moves[2]);
    EXPECT_EQ(ken->moves[2]->next, ken->moves[0]);
    EXPECT_EQ(ken->moves[0]->owner, ken);
    EXPECT_EQ(Resources::Load<Move>("moves/b.json"), ken->moves[2]);
    EXPECT_EQ(ken->moves[0]->name, "a");
}

TEST_F(RecordLoading, EngineResourcesAreHandlesByPathBuiltByTheirLoader) {
    dir.Write("die.wav", "RIFF");
    dir.Write("f.json", R"({"deathSound": "die.wav"})");
    int built = 0;
    Resources::RegisterResourceLoader<Sound>([&](const std::filesystem::path&, LoadReport&) {
        ++built;
        return New<Sound>();
    });
    auto f = Resources::Load<Fighter>("f.json", report);
    ASSERT_TRUE(f->deathSound);
    EXPECT_EQ(f->deathSound.path, "die.wav");
    auto again = Resources::LoadResource<Sound>("die.wav", report);
    EXPECT_EQ(again.asset, f->deathSound.asset);
    EXPECT_EQ(built, 1);
}

TEST_F(RecordLoading, MissingAssetFileIsAnErrorAndNoObject) {
    EXPECT_EQ(Resources::Load<Fighter>("ghost.json", report), nullptr);
    ASSERT_EQ(report.ErrorCount(), 1u);
    EXPECT_EQ(report.Issues()[0].Text(), "ghost.json: missing file \"ghost.json\"");
}

}  // namespace
}  // namespace vorn
