// vorn-bake OUTDIR: writes the shipped fighter models, their clip bakes, the stage template and the HUD's pictures,
// byte for byte the same on every run. Models and clips come from the small description below: one skeleton scaled
// per fighter, and per clip a few key poses (offsets of some bones from the rest pose) that are interpolated
// linearly at the clip's sample rate.
//
// The description is written as the fighter stands on the left: forward along +x, its left along +z. Models face
// their local +z with their right along local +x, so every position is written turned by -90 degrees about y, and
// the fighter's root turns it back by +90: player 1 faces +x, and the yaw negated on the right side faces -x.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/UiPictures.h"

namespace {

struct Vec {
    float x = 0, y = 0, z = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(Vec a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec Lerp(Vec a, Vec b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

// 9 significant digits: enough for a float to read back exactly.
std::string Num(float value) {
    if (value == 0) return "0";  // no "-0"
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}
std::string Arr(Vec v) { return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]"; }
std::string Str(const std::string& s) { return "\"" + s + "\""; }

// --- The skeleton ---------------------------------------------------------------------------------------------------

struct Bone {
    const char* name;
    const char* parent;  // "" for the model root
    Vec rest;            // relative to the parent, for a fighter 1.8 tall
    int bodyPart;        // the hit box's part, 0 for none
    int shape;           // 0 circle, 1 rectangle
    float radius;
    int collisionType;   // 0 body, 1 hit
};

// Body part numbers as the hit records store them.
const std::vector<Bone> kSkeleton = {
    {"Hips", "", {0, 1.0f, 0}, 3, 0, 0.3f, 0},
    {"Spine", "Hips", {0, 0.15f, 0}, 0, 0, 0, 0},
    {"Chest", "Spine", {0, 0.25f, 0}, 2, 0, 0.3f, 0},
    {"Neck", "Chest", {0, 0.2f, 0}, 0, 0, 0, 0},
    {"Head", "Neck", {0, 0.15f, 0}, 1, 0, 0.15f, 1},
    {"LeftUpperArm", "Chest", {0, 0.1f, 0.2f}, 4, 0, 0.1f, 1},
    {"LeftForearm", "LeftUpperArm", {0.05f, -0.28f, 0}, 6, 0, 0.09f, 1},
    {"LeftHand", "LeftForearm", {0.1f, -0.25f, 0}, 8, 0, 0.08f, 1},
    {"RightUpperArm", "Chest", {0, 0.1f, -0.2f}, 5, 0, 0.1f, 1},
    {"RightForearm", "RightUpperArm", {0.05f, -0.28f, 0}, 7, 0, 0.09f, 1},
    {"RightHand", "RightForearm", {0.1f, -0.25f, 0}, 9, 0, 0.08f, 1},
    {"LeftThigh", "Hips", {0, -0.05f, 0.1f}, 10, 0, 0.12f, 1},
    {"LeftCalf", "LeftThigh", {0, -0.45f, 0}, 12, 0, 0.1f, 1},
    {"LeftFoot", "LeftCalf", {0.05f, -0.45f, 0}, 14, 1, 0, 1},
    {"RightThigh", "Hips", {0, -0.05f, -0.1f}, 11, 0, 0.12f, 1},
    {"RightCalf", "RightThigh", {0, -0.45f, 0}, 13, 0, 0.1f, 1},
    {"RightFoot", "RightCalf", {0.05f, -0.45f, 0}, 15, 1, 0, 1},
};

// --- Clips ----------------------------------------------------------------------------------------------------------

struct Key {
    float time;
    Vec root;                          // the root's displacement from the start
    std::map<std::string, Vec> moved;  // bone offsets from the rest pose
};

struct ClipSpec {
    std::string file;  // stem
    float length;
    int wrap;  // 1 once, 2 loop
    std::vector<Key> keys;
};

const std::vector<ClipSpec> kCommonClips = {
    {"idle", 1.0f, 2,
     {{0, {}, {}}, {0.5f, {}, {{"Chest", {0, 0.02f, 0}}, {"Hips", {0, -0.02f, 0}}}}, {1.0f, {}, {}}}},
    {"walk", 0.8f, 2,
     {{0, {}, {{"LeftCalf", {0.1f, 0.02f, 0}}, {"RightCalf", {-0.1f, 0, 0}}}},
      {0.4f, {0.6f, 0, 0}, {{"LeftCalf", {-0.1f, 0, 0}}, {"RightCalf", {0.1f, 0.02f, 0}}}},
      {0.8f, {1.2f, 0, 0}, {{"LeftCalf", {0.1f, 0.02f, 0}}, {"RightCalf", {-0.1f, 0, 0}}}}}},
    {"hit", 0.4f, 1,
     {{0, {}, {}},
      {0.1f, {-0.1f, 0, 0}, {{"Chest", {-0.08f, -0.02f, 0}}, {"Neck", {-0.05f, 0, 0}}}},
      {0.4f, {-0.15f, 0, 0}, {}}}},
    // The two idle variations: a look over the shoulder and a stretch, each back to the rest pose.
    {"idle-2", 1.2f, 1,
     {{0, {}, {}}, {0.6f, {}, {{"Neck", {0.03f, 0, 0.02f}}, {"Head", {0.05f, 0, 0.04f}}}}, {1.2f, {}, {}}}},
    {"idle-3", 1.4f, 1,
     {{0, {}, {}},
      {0.7f, {}, {{"LeftUpperArm", {0, 0.12f, 0}}, {"RightUpperArm", {0, 0.12f, 0}}, {"Chest", {0, 0.03f, 0}}}},
      {1.4f, {}, {}}}},
    {"walk-back", 0.8f, 2,
     {{0, {}, {{"LeftCalf", {-0.1f, 0.02f, 0}}, {"RightCalf", {0.1f, 0, 0}}}},
      {0.4f, {-0.5f, 0, 0}, {{"LeftCalf", {0.1f, 0, 0}}, {"RightCalf", {-0.1f, 0.02f, 0}}}},
      {0.8f, {-1.0f, 0, 0}, {{"LeftCalf", {-0.1f, 0.02f, 0}}, {"RightCalf", {0.1f, 0, 0}}}}}},
    // Jumps: the crouch before the take-off, the tucked rise, the fall with the legs reaching down, the landing.
    {"take-off", 0.1f, 1, {{0, {}, {}}, {0.1f, {}, {{"Hips", {0, -0.12f, 0}}, {"LeftCalf", {0.08f, 0, 0}}}}}},
    {"jump", 0.5f, 1,
     {{0, {}, {}},
      {0.25f, {}, {{"LeftThigh", {0.15f, 0.1f, 0}}, {"RightThigh", {0.1f, 0.08f, 0}}, {"LeftCalf", {-0.1f, 0.1f, 0}}}},
      {0.5f, {}, {{"LeftThigh", {0.15f, 0.1f, 0}}, {"RightThigh", {0.1f, 0.08f, 0}}, {"LeftCalf", {-0.1f, 0.1f, 0}}}}}},
    {"fall", 0.5f, 1,
     {{0, {}, {{"LeftThigh", {0.15f, 0.1f, 0}}, {"RightThigh", {0.1f, 0.08f, 0}}}},
      {0.5f, {}, {{"LeftUpperArm", {0, 0.08f, 0}}, {"RightUpperArm", {0, 0.08f, 0}}}}}},
    {"landing", 0.12f, 1,
     {{0, {}, {{"Hips", {0, -0.15f, 0}}}}, {0.12f, {}, {}}}},
    {"crouch", 0.4f, 2,
     {{0, {}, {{"Hips", {0, -0.35f, 0}}, {"LeftThigh", {0.2f, 0.15f, 0}}, {"RightThigh", {0.2f, 0.15f, 0}}}},
      {0.2f, {}, {{"Hips", {0, -0.37f, 0}}, {"LeftThigh", {0.2f, 0.15f, 0}}, {"RightThigh", {0.2f, 0.15f, 0}}}},
      {0.4f, {}, {{"Hips", {0, -0.35f, 0}}, {"LeftThigh", {0.2f, 0.15f, 0}}, {"RightThigh", {0.2f, 0.15f, 0}}}}}},
    // Reactions: the guard with both forearms up, a blow that throws the body back in the air, the fall to the
    // ground and the rise from it.
    {"block", 0.3f, 1,
     {{0, {}, {}},
      {0.1f, {}, {{"LeftForearm", {0.1f, 0.35f, 0}}, {"RightForearm", {0.1f, 0.35f, 0}}, {"Chest", {-0.04f, 0, 0}}}},
      {0.3f, {}, {{"LeftForearm", {0.1f, 0.35f, 0}}, {"RightForearm", {0.1f, 0.35f, 0}}}}}},
    {"hit-air", 0.5f, 1,
     {{0, {}, {}},
      {0.2f, {}, {{"Chest", {-0.15f, -0.05f, 0}}, {"Head", {-0.1f, -0.02f, 0}}, {"LeftThigh", {0.1f, 0.1f, 0}}}},
      {0.5f, {}, {{"Chest", {-0.2f, -0.1f, 0}}, {"Head", {-0.12f, -0.05f, 0}}, {"LeftThigh", {0.15f, 0.1f, 0}}}}}},
    {"knockdown", 0.6f, 1,
     {{0, {}, {}},
      {0.3f, {-0.2f, 0, 0}, {{"Hips", {-0.1f, -0.5f, 0}}, {"Chest", {-0.3f, -0.2f, 0}}}},
      {0.6f, {-0.3f, 0, 0}, {{"Hips", {-0.2f, -0.85f, 0}}, {"Chest", {-0.55f, -0.35f, 0}}, {"Head", {-0.2f, -0.1f, 0}}}}}},
    {"stand-up", 0.6f, 1,
     {{0, {}, {{"Hips", {-0.2f, -0.85f, 0}}, {"Chest", {-0.55f, -0.35f, 0}}, {"Head", {-0.2f, -0.1f, 0}}}},
      {0.3f, {}, {{"Hips", {0, -0.4f, 0}}, {"LeftThigh", {0.2f, 0.15f, 0}}, {"RightThigh", {0.2f, 0.15f, 0}}}},
      {0.6f, {}, {}}}},
};

// The extended poses of the two strikes, held over their active frames.
const std::map<std::string, Vec> kKickOut = {
    {"RightThigh", {0.25f, 0.05f, 0}}, {"RightCalf", {0.35f, 0.3f, 0}}, {"RightFoot", {0.1f, 0.05f, 0}}};
const std::map<std::string, Vec> kHookOut = {
    {"RightUpperArm", {0.2f, 0.15f, 0.1f}}, {"RightForearm", {0.25f, 0.28f, 0.1f}}, {"RightHand", {0.1f, 0.2f, 0}}};

// The jab's straight punch, the two-handed strike overhead, both legs out, and the two poses framing a round.
const std::map<std::string, Vec> kJabOut = {
    {"RightUpperArm", {0.25f, 0.2f, 0.1f}}, {"RightForearm", {0.35f, 0.28f, 0.1f}}, {"RightHand", {0.15f, 0.25f, 0}}};
const std::map<std::string, Vec> kHammerUp = {{"LeftUpperArm", {0.05f, 0.3f, -0.1f}},  {"LeftForearm", {0.1f, 0.5f, 0}},
                                              {"LeftHand", {0.05f, 0.45f, 0}},        {"RightUpperArm", {0.05f, 0.3f, 0.1f}},
                                              {"RightForearm", {0.1f, 0.5f, 0}},       {"RightHand", {0.05f, 0.45f, 0}}};
const std::map<std::string, Vec> kHammerDown = {{"LeftForearm", {0.3f, 0.2f, 0}}, {"LeftHand", {0.2f, 0.1f, 0}},
                                                {"RightForearm", {0.3f, 0.2f, 0}}, {"RightHand", {0.2f, 0.1f, 0}}};
const std::map<std::string, Vec> kBothKicksOut = {
    {"LeftThigh", {0.2f, 0.05f, 0}},  {"LeftCalf", {0.3f, 0.25f, 0}},  {"LeftFoot", {0.1f, 0.05f, 0}},
    {"RightThigh", {0.25f, 0.05f, 0}}, {"RightCalf", {0.35f, 0.3f, 0}}, {"RightFoot", {0.1f, 0.05f, 0}}};
const std::map<std::string, Vec> kBow = {{"Chest", {0.1f, -0.05f, 0}}, {"Neck", {0.08f, -0.04f, 0}}, {"Head", {0.06f, -0.03f, 0}}};
const std::map<std::string, Vec> kArmsRaised = {{"LeftForearm", {0, 0.5f, 0}}, {"LeftHand", {0, 0.45f, 0}},
                                                {"RightForearm", {0, 0.5f, 0}}, {"RightHand", {0, 0.45f, 0}}};
const std::map<std::string, Vec> kShoulderForward = {{"Chest", {0.15f, -0.05f, 0}}, {"RightUpperArm", {0.1f, 0, 0}}};

// A bow at the start of the match and the raised arms of the winner.
ClipSpec Intro(float length) { return {"intro", length, 1, {{0, {}, {}}, {length / 2, {}, kBow}, {length, {}, {}}}}; }
ClipSpec Outro(float length) {
    return {"outro", length, 1, {{0, {}, {}}, {length / 3, {}, kArmsRaised}, {length, {}, kArmsRaised}}};
}

struct Fighter {
    std::string name;  // model and folder name
    std::string display;
    float height;      // scales the skeleton from 1.8
    float r, g, b;
    bool stateMachine;  // the state-machine driver, else the legacy one
    std::vector<ClipSpec> moves;
};

const std::vector<Fighter> kFighters = {
    {"kira", "Kira", 1.68f, 0.85f, 0.25f, 0.3f, true,
     {{"low-kick", 22.0f / 60, 1,
       {{0, {}, {}},
        {5.0f / 60, {}, kKickOut},
        {8.0f / 60, {}, kKickOut},
        {22.0f / 60, {}, {}}}},
      {"rising-knee", 30.0f / 60, 1,
       {{0, {}, {}},
        {8.0f / 60, {0.2f, 0.3f, 0}, {{"LeftThigh", {0.3f, 0.35f, 0}}, {"LeftCalf", {-0.2f, 0.2f, 0}}}},
        {30.0f / 60, {0.3f, 0, 0}, {}}}},
      {"jab", 16.0f / 60, 1, {{0, {}, {}}, {3.0f / 60, {}, kJabOut}, {5.0f / 60, {}, kJabOut}, {16.0f / 60, {}, {}}}},
      {"twin-kick", 28.0f / 60, 1,
       {{0, {}, {}}, {7.0f / 60, {0, 0.2f, 0}, kBothKicksOut}, {10.0f / 60, {0, 0.2f, 0}, kBothKicksOut},
        {28.0f / 60, {}, {}}}},
      Intro(1.0f),
      Outro(1.5f)}},
    {"doran", "Doran", 1.92f, 0.25f, 0.4f, 0.8f, false,
     {{"hook", 34.0f / 60, 1,
       {{0, {}, {}},
        {10.0f / 60, {}, kHookOut},
        {14.0f / 60, {}, kHookOut},
        {34.0f / 60, {}, {}}}},
      {"jab", 18.0f / 60, 1, {{0, {}, {}}, {4.0f / 60, {}, kJabOut}, {6.0f / 60, {}, kJabOut}, {18.0f / 60, {}, {}}}},
      {"shoulder-rush", 36.0f / 60, 1,
       {{0, {}, {}}, {9.0f / 60, {0.6f, 0, 0}, kShoulderForward}, {14.0f / 60, {1.0f, 0, 0}, kShoulderForward},
        {36.0f / 60, {1.2f, 0, 0}, {}}}},
      {"double-hammer", 40.0f / 60, 1,
       {{0, {}, {}}, {8.0f / 60, {}, kHammerUp}, {13.0f / 60, {}, kHammerDown}, {16.0f / 60, {}, kHammerDown},
        {40.0f / 60, {}, {}}}},
      Intro(1.0f),
      Outro(1.5f)}},
};

constexpr float kRate = 30;

// A position of the description, scaled to the fighter and turned into the model's axes (forward +z, right +x).
Vec ToModel(Vec v, const Fighter& f) {
    const Vec s = v * (f.height / 1.8f);
    return {-s.z, s.y, s.x};
}

// The pose of one key moment: each bone's rest position plus its offset, and the root.
Vec KeyOffset(const Key& key, const std::string& bone) {
    auto found = key.moved.find(bone);
    return found == key.moved.end() ? Vec{} : found->second;
}

std::string ClipText(const Fighter& fighter, const ClipSpec& clip) {
    std::ostringstream out;
    out << "{\n  \"name\": " << Str(clip.file) << ",\n  \"length\": " << Num(clip.length)
        << ",\n  \"wrap\": " << clip.wrap << ",\n  \"rate\": " << Num(kRate) << ",\n  \"bones\": [";
    for (size_t i = 0; i < kSkeleton.size(); ++i) out << (i ? ", " : "") << Str(kSkeleton[i].name);
    out << "],\n  \"samples\": [\n";
    const int count = static_cast<int>(std::floor(clip.length * kRate + 1e-4f)) + 1;
    for (int s = 0; s < count; ++s) {
        const float time = std::min(static_cast<float>(s) / kRate, clip.length);
        size_t k = 0;
        while (k + 2 < clip.keys.size() && clip.keys[k + 1].time <= time) ++k;
        const Key& a = clip.keys[k];
        const Key& b = clip.keys[std::min(k + 1, clip.keys.size() - 1)];
        const float t = b.time > a.time ? std::min(1.0f, (time - a.time) / (b.time - a.time)) : 0;
        // Positions relative to parents, and the model's bounds from the bones' model positions.
        std::map<std::string, Vec> model;
        Vec low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        std::string bones;
        for (const Bone& bone : kSkeleton) {
            const Vec local = ToModel(bone.rest + Lerp(KeyOffset(a, bone.name), KeyOffset(b, bone.name), t), fighter);
            const Vec at = (*bone.parent ? model[bone.parent] : Vec{}) + local;
            model[bone.name] = at;
            low = {std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)};
            high = {std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)};
            bones += (bones.empty() ? "" : ", ") + Arr(local);
        }
        out << "    {\"root\": " << Arr(ToModel(Lerp(a.root, b.root, t), fighter)) << ", \"bones\": [" << bones
            << "], \"bounds\": [" << Arr(low) << ", " << Arr(high) << "]}" << (s + 1 < count ? "," : "") << "\n";
    }
    out << "  ]\n}\n";
    return out.str();
}

std::string ModelText(const Fighter& fighter) {
    std::ostringstream out;
    out << "{\n  \"name\": " << Str(fighter.display) << ",\n  \"rotation\": [0, 90, 0],\n  \"bones\": [\n";
    for (size_t i = 0; i < kSkeleton.size(); ++i) {
        const Bone& bone = kSkeleton[i];
        out << "    {\"name\": " << Str(bone.name) << ", \"parent\": " << Str(bone.parent)
            << ", \"position\": " << Arr(ToModel(bone.rest, fighter)) << "}" << (i + 1 < kSkeleton.size() ? "," : "")
            << "\n";
    }
    out << "  ],\n  \"renderer\": {\"shader\": \"VertexLit\", \"color\": [" << Num(fighter.r) << ", " << Num(fighter.g)
        << ", " << Num(fighter.b) << ", 1], \"boxes\": [\n";
    for (size_t i = 0; i < kSkeleton.size(); ++i) {
        const float size = (kSkeleton[i].radius > 0 ? kSkeleton[i].radius : 0.08f) * 2 * fighter.height / 1.8f;
        out << "    {\"bone\": " << Str(kSkeleton[i].name) << ", \"center\": [0, 0, 0], \"size\": "
            << Arr({size, size, size}) << "}" << (i + 1 < kSkeleton.size() ? "," : "") << "\n";
    }
    out << "  ]},\n  \"components\": [\n";
    // The legacy driver names its resting clip, so that a copy of the model that is no fighter (a preview, a
    // preloaded copy) has a clip from its start; a fighter replaces the driver with one of its own.
    if (fighter.stateMachine)
        out << "    {\"type\": \"Animator\"},\n    {\"type\": \"MecanimControl\"},\n";
    else
        out << "    {\"type\": \"LegacyAnimation\"},\n    {\"type\": \"LegacyControl\", \"clip\": "
            << Str("clips/" + fighter.name + "/idle.clip.json") << "},\n";
    out << "    {\"type\": \"HitBoxesScript\", \"collisionBoxSize\": " << Num(0.4f * fighter.height / 1.8f)
        << ", \"hitBoxes\": [\n";
    bool first = true;
    for (const Bone& bone : kSkeleton) {
        if (!bone.bodyPart) continue;
        out << (first ? "" : ",\n") << "      {\"bone\": " << Str(bone.name) << ", \"bodyPart\": " << bone.bodyPart
            << ", \"type\": " << (bone.bodyPart >= 10 ? 1 : 0) << ", \"shape\": " << bone.shape
            << ", \"collisionType\": " << bone.collisionType;
        if (bone.shape == 1) {
            const float w = 0.24f * fighter.height / 1.8f, h = 0.1f * fighter.height / 1.8f;
            out << ", \"rect\": [" << Num(-w / 2) << ", " << Num(-h / 2) << ", " << Num(w) << ", " << Num(h) << "]";
        } else {
            out << ", \"radius\": " << Num(bone.radius * fighter.height / 1.8f);
        }
        out << "}";
        first = false;
    }
    out << "\n    ]}\n  ]\n}\n";
    return out.str();
}

// The harbour at dusk, as the stage screens' picture shows it, seen by the fight camera (1.3 above the ground, 8 to
// 16 in front of the fighters, x within 30 of the centre, 40 degrees high). Each box is drawn in the plane through
// its centre, far ones first: the sky and the sea stand far back and wide enough to fill every view, the sea's top
// a little above the fighters' heads; the crane on the far quay and the crates on the pier where the camera sees
// them as the match begins; the pier's face 6 behind the fighters, so that its top edge is the far edge of the deck
// they stand on. Only the ground collider at height 0 and the stage's boundaries touch the fight.
std::string StageText() {
    return "{\n"
           "  \"name\": \"Harbour\",\n"
           "  \"bones\": [\n"
           "    {\"name\": \"Sky\", \"parent\": \"\", \"position\": [0, 0, 200]},\n"
           "    {\"name\": \"Sea\", \"parent\": \"\", \"position\": [0, 0, 150]},\n"
           "    {\"name\": \"Crane\", \"parent\": \"\", \"position\": [-26, 4.5, 40]},\n"
           "    {\"name\": \"Pier\", \"parent\": \"\", \"position\": [0, -6, 6]},\n"
           "    {\"name\": \"Crates\", \"parent\": \"\", \"position\": [-2.5, 0.45, 5.5]}\n"
           "  ],\n"
           "  \"renderer\": {\"shader\": \"VertexLit\", \"color\": [0.35, 0.33, 0.3, 1], \"boxes\": [\n"
           "    {\"bone\": \"Sky\", \"center\": [0, 124, 10], \"size\": [400, 152, 1],"
           " \"color\": [0.98, 0.6, 0.35, 1]},\n"
           "    {\"bone\": \"Sky\", \"center\": [0, 0, 0], \"size\": [400, 100, 1],"
           " \"color\": [0.85, 0.45, 0.4, 1]},\n"
           "    {\"bone\": \"Sea\", \"center\": [0, -27, 0], \"size\": [320, 80, 1],"
           " \"color\": [0.12, 0.3, 0.45, 1]},\n"
           "    {\"bone\": \"Crane\", \"center\": [0, 3.05, 0], \"size\": [1.2, 6.1, 1.2],"
           " \"color\": [0.2, 0.2, 0.22, 1]},\n"
           "    {\"bone\": \"Crane\", \"center\": [4.6, 5.7, 0], \"size\": [8, 0.8, 0.8],"
           " \"color\": [0.2, 0.2, 0.22, 1]},\n"
           "    {\"bone\": \"Pier\", \"center\": [0, 0, 0], \"size\": [90, 12, 16]},\n"
           "    {\"bone\": \"Crates\", \"center\": [0, 0, 0], \"size\": [0.9, 0.9, 0.9],"
           " \"color\": [0.15, 0.15, 0.15, 1]},\n"
           "    {\"bone\": \"Crates\", \"center\": [6, 0, 0], \"size\": [0.9, 0.9, 0.9],"
           " \"color\": [0.15, 0.15, 0.15, 1]}\n"
           "  ]},\n"
           "  \"ground\": {\"layer\": \"Ground\"}\n"
           "}\n";
}

// The bolt Doran throws: one small box.
std::string BoltText() {
    return "{\n"
           "  \"name\": \"Bolt\",\n"
           "  \"bones\": [\n"
           "    {\"name\": \"Bolt\", \"parent\": \"\", \"position\": [0, 0, 0]}\n"
           "  ],\n"
           "  \"renderer\": {\"shader\": \"VertexLit\", \"color\": [0.85, 0.6, 0.2, 1], \"boxes\": [\n"
           "    {\"bone\": \"Bolt\", \"center\": [0, 0, 0], \"size\": [0.45, 0.25, 0.25]}\n"
           "  ]}\n"
           "}\n";
}

bool Write(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::cerr << "vorn-bake: cannot write " << file.string() << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vorn-bake OUTDIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    bool ok = true;
    for (const Fighter& fighter : kFighters) {
        ok &= Write(out / "models" / (fighter.name + ".model.json"), ModelText(fighter));
        std::vector<ClipSpec> clips = kCommonClips;
        clips.insert(clips.end(), fighter.moves.begin(), fighter.moves.end());
        for (const ClipSpec& clip : clips) {
            ok &= Write(out / "clips" / fighter.name / (clip.file + ".clip.json"), ClipText(fighter, clip));
        }
    }
    ok &= Write(out / "stages" / "harbour.model.json", StageText());
    ok &= Write(out / "models" / "bolt.model.json", BoltText());
    std::string error;
    if (!vorn::tools::WriteUiPictures(out, error)) {
        std::cerr << "vorn-bake: " << error << "\n";
        ok = false;
    }
    return ok ? 0 : 1;
}
