// The shipped content with one field of a model or clip damaged, as a designer might leave it, run through the game
// itself: `vorn --check-content` names the file and field, and so does the headless game when it loads the content;
// a model or clip with no default for the damaged field counts as missing, and a match with a fighter or the stage
// left without its model does not start. Nothing aborts, nothing runs to the step bound for want of a model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "VornProcess.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

enum class Outcome {
    Plays,        // the error is logged and the match runs on (to the small step bound given here)
    CannotStart,  // the game says why it cannot start the match, and exits 1
};

struct Damage {
    const char* file;
    const char* pointer;  // a JSON pointer into the file; a trailing "-" appends to a list
    const char* value;    // JSON text
    const char* error;    // the whole line after "error: "
    Outcome outcome;
    const char* startError = "";  // for CannotStart: what the game says is missing
};

constexpr const char* kKiraMissing = "Cannot start the match: Kira (characters/kira.json) has no model";

const Damage kDamages[] = {
    {"models/kira.model.json", "/components/2/hitBoxes/0/bone", "5",
     "models/kira.model.json: components[2].hitBoxes[0].bone: expected the name of a bone", Outcome::CannotStart,
     kKiraMissing},
    {"models/kira.model.json", "/components/2/hitBoxes/0/bone", R"("Nope")",
     R"(models/kira.model.json: components[2].hitBoxes[0].bone: no bone "Nope" in the model)", Outcome::CannotStart,
     kKiraMissing},
    {"models/kira.model.json", "/bones/1/parent", "7",
     "models/kira.model.json: bones[1].parent: expected the name of an earlier bone", Outcome::CannotStart,
     kKiraMissing},
    {"models/kira.model.json", "/renderer/shader", "3",
     "models/kira.model.json: renderer.shader: expected the name of a shader", Outcome::CannotStart, kKiraMissing},
    {"models/kira.model.json", "/components", R"({"type": "Animator"})",
     "models/kira.model.json: components: expected a list of component sections", Outcome::CannotStart,
     kKiraMissing},
    {"stages/harbour.model.json", "/ground/layer", "8", "stages/harbour.model.json: ground.layer: expected a layer name",
     Outcome::CannotStart, "Cannot start the match: the stage Harbour has no model"},
    {"stages/harbour.model.json", "/renderer/boxes/0/color", R"("sunset")",
     "stages/harbour.model.json: renderer.boxes[0].color: expected [r, g, b, a]", Outcome::Plays},
    {"clips/kira/jab.clip.json", "/rate", "1e39", "clips/kira/jab.clip.json: rate: number 1e+39 out of range",
     Outcome::Plays},
    {"clips/kira/jab.clip.json", "/samples/1/bones/4/1", "1e39",
     "clips/kira/jab.clip.json: samples[1].bones[4]: number 1e+39 out of range", Outcome::Plays},
    {"models/kira.model.json", "/components/2/hitBoxes/0/bodyPart", "99",
     "models/kira.model.json: components[2].hitBoxes[0].bodyPart: unknown enumeration number 99", Outcome::Plays},
    {"models/kira.model.json", "/components/2/hitBoxes/0/radius", "1e39",
     "models/kira.model.json: components[2].hitBoxes[0].radius: number 1e+39 out of range", Outcome::Plays},
    {"models/kira.model.json", "/components/2/collisionBoxSize", R"("x")",
     "models/kira.model.json: components[2].collisionBoxSize: expected a number, found string", Outcome::Plays},
    {"models/kira.model.json", "/components/-", R"({"type": "Bogus"})",
     R"(models/kira.model.json: components[3].type: no component type "Bogus")", Outcome::Plays},
};

// A copy of the shipped content with the one damage applied.
void CopyDamaged(const Damage& damage, const fs::path& to) {
    fs::copy(VORN_CONTENT, to, fs::copy_options::recursive);
    const fs::path file = to / damage.file;
    Json json;
    std::ifstream(file) >> json;
    json[Json::json_pointer(damage.pointer)] = Json::parse(damage.value);
    std::ofstream(file, std::ios::trunc) << json.dump(2);
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(DamagedContent, EachDamagedModelOrClipIsNamedByFileAndFieldAndTheGameGoesOnOrSaysWhyItCannot) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(std::string(damage.file) + " " + damage.pointer + " = " + damage.value);
        testing::TempDir dir;
        const fs::path content = dir.path() / "content";
        CopyDamaged(damage, content);
        const std::string line = std::string("error: ") + damage.error + "\n";

        int status = 0;
        const std::string check = testing::Shell(std::string(VORN_EXE) + " --check-content " + Quoted(content), status);
        EXPECT_EQ(testing::ExitCode(status), 1) << check;
        EXPECT_NE(check.find(line), std::string::npos) << check;
        EXPECT_NE(check.find("1 error(s)"), std::string::npos) << check;

        const std::string run = testing::Shell(std::string(VORN_EXE) + " --headless --seed 1 --max-steps 300 --content " +
                                                   Quoted(content) + " --data-dir " + Quoted(dir.path() / "data"),
                                               status);
        EXPECT_EQ(testing::ExitCode(status), 1) << run;
        EXPECT_NE(run.find(line), std::string::npos) << run;
        if (damage.outcome == Outcome::CannotStart) {
            EXPECT_NE(run.find(std::string(damage.startError) + "\n"), std::string::npos) << run;
            EXPECT_EQ(run.find("No winner"), std::string::npos) << run;
        } else {
            EXPECT_EQ(run.find("Cannot start"), std::string::npos) << run;
            EXPECT_NE(run.find("No winner: the step bound of 300 was reached"), std::string::npos) << run;
        }
    }
}

}  // namespace
}  // namespace vorn
