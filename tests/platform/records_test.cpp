/*
 * Loads small JSON files into test record types and checks the resulting objects together with the
 * exact issues reported. Each type lists its members in a Fields template, which gives the loader
 * the JSON names; what a file leaves out keeps the member's initial value. The tests write files
 * into the fixture's folder, load them through the static Resources, then look at the object, the
 * report and the log. They cover defaults, wrong values, shared and circular references, custom
 * loaders, links out of the folder and numbers too large for their field. The last test puts the
 * same numbers through the settings store, which must fail in a matching way.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LoadingTest.h"
#include "TempDir.h"
#include "platform/resources/Resources.h"
#include "platform/settings/FileSettingsStore.h"

namespace vorn {
namespace {

using platform::CapturedLog;
using platform::LoadReport;
using platform::LogLevel;
using platform::Resources;

enum class Stance : int { Low = 0, Mid = 1, High = 2 };
// Gives the loader the valid numbers, both ends included: 2 loads as High, while 7 is an error and
// leaves the field as it was.
VORN_ENUM_RANGE(Stance, 0, 2)

struct Sound {};

// The initial values matter to the tests: they are what remains after a partial or failed load.
// None of the expected fallbacks is a zero, except within the offset.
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

// Fighter and Move refer to each other, so one has to be declared ahead; a Ref to the incomplete
// type is enough for the member.
class Move;

// Has a member of each kind the loader is tested on: plain values, a nested record, arrays of
// records and of enumerations, references to other asset files, an engine resource and a shared
// list.
class Fighter : public DataAsset {
public:
    int lifePoints = 1000;
    std::string title;
    // Created with the fighter, so code can use it without a null check even when the file does
    // not mention it. A nested object in the file is read over these defaults.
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
        // The Runtime mark keeps the field out of the file format: a file that sets it gets the
        // same "unknown field" warning as a misspelt name, and nothing is read into it.
        v("casted", &Fighter::casted, platform::Runtime);
    }
};

// Can point to another move and back to its fighter, which lets the tests build circles out of
// files.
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

// The base supplies the content folder, a report, the captured log and LoadFresh.
class RecordLoading : public testing::LoadingTest {};

TEST_F(RecordLoading, ReadsFieldsByNameAndKeepsDefaultsOfMissingOnes) {
    // Objects may be partial at each depth. The first offset names only x, so y keeps its default
    // 1 and the result is (3, 1, 0); the array form gives all three components. A null entry stays
    // a null reference and still takes its place in the list.
    dir.Write("ryu.json", R"({"lifePoints": 900, "boxes": [{"radius": 2, "offset": {"x": 3}}, {"stance": 2, "offset": [1, 2, 3], "color": {"a": 0.5}}, null],
                              "stances": [0, 2], "stages": [3, 1]})");
    auto fighter = Resources::Load<Fighter>("ryu.json", report);
    ASSERT_TRUE(fighter);
    EXPECT_FALSE(report.HasErrors());
    // The name comes from the file name without folder or extension, not from the JSON.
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
    // Each file holds one problem and must produce exactly that one issue, with the same text in
    // the log. Errors are for values that cannot be used, warnings for fields nobody reads.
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
        {"{\n\"lifePoints\": 3,\n\"title\": \n}", LogLevel::Error, "bad.json: line 4: malformed JSON"},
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
        // Malformed JSON gives no object at all, while a single bad field leaves a usable one in
        // which that field holds its default.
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
    // The first two entries are different spellings of one path. They must meet in a single
    // object, so paths have to be normalised before the lookup.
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
    // The owner is the very file whose loading led here. It has to resolve to the object being
    // filled, since starting a new load would go round for ever or give a second ken.
    EXPECT_EQ(ken->moves[0]->owner, ken);
    EXPECT_EQ(Resources::Load<Move>("moves/b.json"), ken->moves[2]);
    EXPECT_EQ(ken->moves[0]->name, "a");
}

TEST_F(RecordLoading, EngineResourcesAreHandlesByPathBuiltByTheirLoader) {
    dir.Write("die.wav", "RIFF");
    dir.Write("f.json", R"({"deathSound": "die.wav"})");
    int built = 0;
    // The loader counts its calls through a reference to a local variable, so it may not be called
    // once this test has returned.
    Resources::RegisterResourceLoader<Sound>([&](const std::filesystem::path&, LoadReport&) {
        ++built;
        return New<Sound>();
    });
    auto f = Resources::Load<Fighter>("f.json", report);
    ASSERT_TRUE(f->deathSound);
    EXPECT_EQ(f->deathSound.path, "die.wav");
    auto again = Resources::LoadResource<Sound>("die.wav", report);
    // The field and the direct call lead to the same object, and the count shows the loader ran
    // only for the first of them.
    EXPECT_EQ(again.asset, f->deathSound.asset);
    EXPECT_EQ(built, 1);
}

TEST_F(RecordLoading, MissingAssetFileIsAnErrorAndNoObject) {
    EXPECT_EQ(Resources::Load<Fighter>("ghost.json", report), nullptr);
    ASSERT_EQ(report.ErrorCount(), 1u);
    // A file asked for directly has no referring field, so it is itself named as the place of the
    // problem.
    EXPECT_EQ(report.Issues()[0].Text(), "ghost.json: missing file \"ghost.json\"");
}

TEST_F(RecordLoading, ABadFileIsReportedOnceHoweverOftenItIsReferred) {
    dir.Write("broken.json", "{\"frames\": ");
    dir.Write("built.json", "RIFF");
    int built = 0;
    // This loader reports its own error and returns null. The failure has to be remembered like a
    // success, or the later direct load would run it again and report twice.
    Resources::RegisterResourceLoader<Sound>([&](const std::filesystem::path&, LoadReport& r) {
        ++built;
        r.Error("built.json", "", "not a sound");
        return Ref<Sound>();
    });
    // The broken file is referred to twice here and loaded once more below, yet only one issue may
    // come of it.
    dir.Write("f.json", R"({"moves": ["broken.json", "./broken.json"], "deathSound": "built.json"})");
    auto f = Resources::Load<Fighter>("f.json", report);
    ASSERT_TRUE(f);
    EXPECT_EQ(Resources::Load<Move>("broken.json", report), nullptr);
    EXPECT_FALSE(Resources::LoadResource<Sound>("built.json", report));
    ASSERT_EQ(report.ErrorCount(), 2u);
    EXPECT_EQ(report.Issues()[0].Text(), "broken.json: line 1: malformed JSON");
    EXPECT_EQ(report.Issues()[1].Text(), "built.json: not a sound");
    // Failed references stay as null entries, so the list keeps its length and the positions of
    // its neighbours.
    EXPECT_EQ(f->moves, (std::vector<Ref<Move>>{nullptr, nullptr}));
    EXPECT_EQ(built, 1);
}

TEST_F(RecordLoading, AFileOverTheSizeLimitIsRefusedUnread) {
    dir.Write("huge.json", "{}");
    // One byte over the limit: 64 x 1024 x 1024 is 67108864, and the message shows 67108865. The
    // content began as valid JSON, so only the size can be the reason for refusal.
    std::filesystem::resize_file(dir.path() / "huge.json", Resources::kMaxJsonBytes + 1);  // sparse: quick
    EXPECT_EQ(Resources::Load<Move>("huge.json", report), nullptr);
    EXPECT_TRUE(testing::OnlyIssue(report, LogLevel::Error,
                                   "huge.json: file of 67108865 bytes is larger than the 64 MiB allowed; not read"));
}

TEST_F(RecordLoading, AReferenceLeavingTheFolderThroughALinkIsRefusedNamingTheLink) {
    testing::TempDir outside;
    outside.Write("secret.json", R"({"frames": 1})");
    dir.Write("moves/inside.json", R"({"frames": 2})");
    namespace fs = std::filesystem;
    // Four ways to use a link: a folder link leading out, a file link leading out, a link whose
    // target is inside, and a link that gets out by way of another link.
    fs::create_directory_symlink(outside.path(), dir.path() / "elsewhere");
    fs::create_symlink(outside.path() / "secret.json", dir.path() / "moves" / "secret.json");
    fs::create_symlink(dir.path() / "moves" / "inside.json", dir.path() / "alias.json");
    // The target is relative to the folder the link is in, so it goes from moves up to the root
    // and then through "elsewhere". The issue must name hop.json, the link written in the
    // reference, not the second link behind it.
    fs::create_symlink("../elsewhere/secret.json", dir.path() / "moves" / "hop.json");
    struct Case {
        const char* path;
        const char* issue;  // empty: loads
    };
    const Case cases[] = {
        {"elsewhere/secret.json",
         "bad.json: moves[0]: bad path \"elsewhere/secret.json\": path leaves the content folder through the link "
         "\"elsewhere\""},
        {"moves/secret.json",
         "bad.json: moves[0]: bad path \"moves/secret.json\": path leaves the content folder through the link "
         "\"moves/secret.json\""},
        {"moves/hop.json",
         "bad.json: moves[0]: bad path \"moves/hop.json\": path leaves the content folder through the link "
         "\"moves/hop.json\""},
        {"alias.json", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LoadReport r;
        auto fighter = LoadFresh<Fighter>("bad.json", std::string(R"({"moves": [")") + c.path + "\"]}", r);
        ASSERT_TRUE(fighter);
        ASSERT_EQ(fighter->moves.size(), 1u);
        if (*c.issue) {
            EXPECT_TRUE(testing::OnlyIssue(r, LogLevel::Error, c.issue));
            EXPECT_EQ(fighter->moves[0], nullptr);
        } else {
            // An allowed link must leave no trace in the report, and the frame count proves the
            // target was read.
            EXPECT_FALSE(r.HasErrors());
            ASSERT_TRUE(fighter->moves[0]);
            EXPECT_EQ(fighter->moves[0]->frames, 2);
        }
    }
}

// Numbers that do not fit, in designer data and in the settings file: never an abort or a silently wrapped value.
TEST_F(RecordLoading, NumbersThatDoNotFitAreErrorsNamingFileAndFieldInContentAndSettings) {
    struct Case {
        const char* field;  // in the content file
        const char* kind;   // of the settings entry
        const char* number;
        const char* contentIssue;
        bool settingsFileBad;   // the whole settings file is kept aside; otherwise only its entry is dropped
    };
    // The numbers fail at different stages. 1e400 is too large even for a double, so parsing stops
    // and the whole file is lost. The others parse but do not fit the field: 1e39 is beyond a
    // float, and -2147483649 is one below the smallest int. 4294967297 would wrap to 1, which is a
    // valid stance and also the default, so only the reported issue tells the two apart.
    const Case cases[] = {
        {"lifePoints", "int", "1e400", "bad.json: line 1: number 1e400 out of range", true},
        {"body.radius", "float", "-1e400", "bad.json: line 1: number -1e400 out of range", true},
        {"lifePoints", "int", "18446744073709551615",
         "bad.json: lifePoints: number 18446744073709551615 out of range", false},
        {"body.stance", "int", "4294967297", "bad.json: body.stance: number 4294967297 out of range", false},
        {"lifePoints", "int", "-2147483649", "bad.json: lifePoints: number -2147483649 out of range", false},
        {"body.radius", "float", "1e39", "bad.json: body.radius: number 1e+39 out of range", false},
        {"body.offset", "float", "[0, 1e39]", "bad.json: body.offset: expected a value of its kind, found array",
         false},
        {"body.radius", "float", "NaN", "bad.json: line 1: malformed JSON", true},
    };
    const auto settingsFile = dir.path() / "settings.json";
    const auto keptAside = dir.path() / "settings.json.bad";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        LoadReport r;
        const std::string field = c.field;
        const auto dot = field.find('.');
        // A dotted name becomes a nested object: "body.radius" with 1e39 gives {"body": {"radius":
        // 1e39}}.
        const std::string content =
            dot == std::string::npos
                ? "{\"" + field + "\": " + c.number + "}"
                : "{\"" + field.substr(0, dot) + "\": {\"" + field.substr(dot + 1) + "\": " + c.number + "}}";
        auto fighter = LoadFresh<Fighter>("bad.json", content, r);
        ASSERT_TRUE(testing::OnlyIssue(r, LogLevel::Error, c.contentIssue));
        // The flag serves both halves: a number that stops the parser costs the whole content file
        // as well as the whole settings file.
        EXPECT_EQ(static_cast<bool>(fighter), !c.settingsFileBad);
        if (fighter) {
            EXPECT_EQ(fighter->lifePoints, 1000);
            EXPECT_EQ(fighter->body->stance, Stance::Mid);
            EXPECT_EQ(fighter->body->radius, 0.5f);
            EXPECT_TRUE(fighter->body->offset.Equals(Vector3{0, 1, 0}));
        }

        // Removes what an earlier case may have left, so that the existence check below speaks for
        // this case only.
        std::filesystem::remove(keptAside);
        // A settings entry wraps its value in an object keyed by its kind, for example {"coins":
        // {"int": 1e400}}.
        const std::string bytes = std::string("{\"coins\": {\"") + c.kind + "\": " + c.number + "}}";
        std::ofstream(settingsFile, std::ios::binary | std::ios::trunc) << bytes;
        // Loading the content file has logged an issue already; without clearing, it would be
        // counted among the store's messages.
        log.Clear();
        {
            // The inner scope ends the store before the log and the files are examined, so
            // whatever it does on closing is covered too.
            platform::FileSettingsStore store(settingsFile);
            EXPECT_FALSE(store.HasKey("coins"));
        }
        // Losing the whole file is an error, dropping a single entry only a warning. Either way
        // there is one message, and it must give the file's full path.
        const auto problems = log.Texts(c.settingsFileBad ? LogLevel::Error : LogLevel::Warning);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_THAT(problems[0], ::testing::HasSubstr(settingsFile.string()));
        EXPECT_THAT(problems[0], ::testing::HasSubstr(c.settingsFileBad ? "line 1" : "\"coins\""));
        EXPECT_EQ(std::filesystem::exists(keptAside), c.settingsFileBad);
        if (c.settingsFileBad) {
            std::ifstream in(keptAside, std::ios::binary);
            // The file kept aside must match byte for byte, so the player's settings can still be
            // repaired by hand.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
            log.Clear();
            // A second store on the same path must log nothing, which means the bad content is no
            // longer read from there and is reported on one start only.
            platform::FileSettingsStore next(settingsFile);
            EXPECT_TRUE(log.Lines().empty()) << "the next start is clean";
        }
    }
}

}  // namespace
}  // namespace vorn
