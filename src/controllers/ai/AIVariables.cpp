/*
 * Builds the linguistic variables with which the fuzzy opponent describes a fight: a Define
 * function takes a name, mostly with the bounds of a range, and returns a new variable by value
 * with its labels already added. Quantities that arrive as a number from a fixed list get
 * singletons at those numbers; measured quantities get overlapping trapezoids and triangles.
 * Tunable break points come from the definitions in the AIInfo argument, and a missing record
 * throws std::invalid_argument before the variable is made. The label points have to agree with
 * the numbers Decision.cpp writes to the inputs. No state is kept between calls.
 */
#include <stdexcept>

#include "controllers/ai/AIInferenceSystem.h"

namespace vorn {
namespace {

using platform::MembershipFunction;
using Fn = MembershipFunction;

// The result refers into the record that the Ref holds, so it must not outlive that record; the
// callers here use it within one call.
template <class T>
const T& Require(const Ref<T>& record, const char* what) {
    if (!record) throw std::invalid_argument(std::string("an AI definition has no ") + what);
    return *record;
}

const AIDefinitions& Definitions(const AIInfo& info) { return Require(info.aiDefinitions, "aiDefinitions"); }

struct Singleton {
    std::string_view label;
    float point;
};

// Each point is written out beside its label, so the order of a list carries no number: AntiAir
// comes first in its list and still sits at 5.
LinguisticVariable Singletons(std::string name, float start, float end, std::initializer_list<Singleton> labels) {
    LinguisticVariable variable(std::move(name), start, end);
    for (const Singleton& s : labels) variable.AddLabel(std::string(s.label), Fn::Singleton(s.point));
    return variable;
}

// Five labels over five break points: shoulders at both ends, triangles between.
LinguisticVariable Graded(std::string name, float start, float end, const std::string_view (&labels)[5],
                          const float (&p)[5]) {
    // The range is one wider on each side to hold the outer feet of the two shoulders. With 0 to 1
    // it becomes -1 to 2, and an input of exactly 0 lies on the plateau of the first label rather
    // than on its foot.
    LinguisticVariable variable(std::move(name), start - 1, end + 1);
    variable.AddLabel(std::string(labels[0]), Fn::Trapezoid(start - 1, start, p[0], p[1]));
    // Neighbours share their break points, so one label falls exactly where the next rises. With
    // p[0] = 0.2 and p[1] = 0.4, an input of 0.3 belongs half to labels[0] and half to labels[1].
    // This needs the five points in ascending order.
    variable.AddLabel(std::string(labels[1]), Fn::Triangle(p[0], p[1], p[2]));
    variable.AddLabel(std::string(labels[2]), Fn::Triangle(p[1], p[2], p[3]));
    variable.AddLabel(std::string(labels[3]), Fn::Triangle(p[2], p[3], p[4]));
    variable.AddLabel(std::string(labels[4]), Fn::Trapezoid(p[3], p[4], end, end + 1));
    return variable;
}

}  // namespace

// TRUE sits at 0 and FALSE at 1, the reverse of a C++ bool. SetFighterInputs writes its yes-or-no
// inputs the same way, 0 for yes, so both places have to change together.
LinguisticVariable DefineBooleanVariable(std::string name, float start, float end) {
    return Singletons(std::move(name), start, end, {{"FALSE", 1}, {"TRUE", 0}});
}

// The attack type input is the enumeration's own number, without an offset, so a point moved here
// would no longer meet its enumerator.
LinguisticVariable DefineAttackTypeVariable(std::string name, float start, float end) {
    return Singletons(std::move(name), start, end,
                      {{"AntiAir", 5}, {"BackLauncher", 3}, {"Dive", 4}, {"ForwardLauncher", 2}, {"Neutral", 0},
                       {"NormalAttack", 1}, {"Projectile", 6}});
}

LinguisticVariable DefineHitConfirmTypeVariable(std::string name, float start, float end) {
    return Singletons(std::move(name), start, end, {{"Hit", 0}, {"Throw", 1}});
}

LinguisticVariable DefineHitTypeVariable(std::string name, float start, float end) {
    return Singletons(std::move(name), start, end,
                      {{"HighKnockdown", 4}, {"Mid", 0}, {"KnockBack", 6}, {"Launcher", 3}, {"Low", 1},
                       {"MidKnockdown", 5}, {"Overhead", 2}, {"Sweep", 7}});
}

// The points are one less than the FrameSpeed numbers.
LinguisticVariable DefineFrameSpeedVariable(std::string name, float start, float end) {
    // A FrameSpeed number of 3 reaches the input as 2 and so meets Normal.
    return Singletons(std::move(name), start, end,
                      {{"VerySlow", 0}, {"Slow", 1}, {"Normal", 2}, {"Fast", 3}, {"VeryFast", 4}});
}

// No label sits at 0, so an input of 0 belongs to none of the three.
LinguisticVariable DefineFrameDataVariable(std::string name, float start, float end) {
    return Singletons(std::move(name), start, end, {{"ActiveFrames", 2}, {"RecoveryFrames", 3}, {"StartupFrames", 1}});
}

LinguisticVariable DefineBlockingVariable(std::string name, float start, float end) {
    return Singletons(std::move(name), start, end, {{"Air", 0}, {"High", 1}, {"Low", 2}});
}

// SetFighterInputs sends the number of an AIHorizontalMovement value, so these points have to
// follow that enumeration.
LinguisticVariable DefineHorizontalMovementVariable(std::string name, float start, float end) {
    return Singletons(std::move(name), start, end, {{"MovingBack", 2}, {"MovingForward", 0}, {"Still", 1}});
}

LinguisticVariable DefineVerticalMovementVariable(std::string name, float start, float end) {
    return Singletons(std::move(name), start, end, {{"Crouching", 0}, {"Jumping", 2}, {"Standing", 1}});
}

// Fractions of a full gauge, whatever the range; the range bounds None and All only.
LinguisticVariable DefineGaugeVariable(std::string name, float start, float end) {
    LinguisticVariable variable(std::move(name), start, end);
    // None fades out between 0.24 and 0.26 while Quarter starts upright at 0.25, so at a quarter
    // gauge None still holds half. The next two boundaries, at 0.5 and 0.75, work the same way.
    variable.AddLabel("None", Fn::Trapezoid(start, 0, 0.24f, 0.26f));
    variable.AddLabel("Quarter", Fn::Trapezoid(0.25f, 0.25f, 0.49f, 0.51f));
    variable.AddLabel("Half", Fn::Trapezoid(0.5f, 0.5f, 0.74f, 0.76f));
    variable.AddLabel("ThreeQuarters", Fn::Trapezoid(0.75f, 0.75f, 0.99f, 1.01f));
    variable.AddLabel("All", Fn::Triangle(1, 1, end));
    return variable;
}

// Neighbours cross over the same tenth: at 0.35 the arc is half TakeOff and half Jumping, and Top
// is full only at 0.65. The inner points are fixed, so start should be at most 0.3 and end at
// least 0.95.
LinguisticVariable DefineJumpArcVariable(std::string name, float start, float end) {
    LinguisticVariable variable(std::move(name), start - 1, end + 1);
    variable.AddLabel("TakeOff", Fn::Trapezoid(start - 1, start, 0.3f, 0.4f));
    variable.AddLabel("Jumping", Fn::Trapezoid(0.3f, 0.4f, 0.55f, 0.65f));
    variable.AddLabel("Top", Fn::Triangle(0.55f, 0.65f, 0.75f));
    variable.AddLabel("Falling", Fn::Trapezoid(0.65f, 0.75f, 0.85f, 0.95f));
    variable.AddLabel("Landing", Fn::Trapezoid(0.85f, 0.95f, end, end + 1));
    return variable;
}

LinguisticVariable DefineDistanceVariable(const AIInfo& info, std::string name, float start, float end) {
    const auto& d = Require(Definitions(info).distance, "distance definitions");
    return Graded(std::move(name), start, end, {"VeryClose", "Close", "Mid", "Far", "VeryFar"},
                  {d.veryClose, d.close, d.mid, d.far, d.veryFar});
}

// The matching input is the move's summed damage as a fraction of the target's full life, so the
// break points are fractions too, not life points.
LinguisticVariable DefineDamageVariable(const AIInfo& info, std::string name, float start, float end) {
    const auto& d = Require(Definitions(info).damage, "damage definitions");
    return Graded(std::move(name), start, end, {"VeryWeak", "Weak", "Medium", "Strong", "VeryStrong"},
                  {d.veryWeak, d.weak, d.medium, d.strong, d.veryStrong});
}

// Shares its label names with DefineFrameSpeedVariable but grades a measured speed, hence tunable
// break points instead of enumeration numbers.
LinguisticVariable DefineMovementSpeedVariable(const AIInfo& info, std::string name, float start, float end) {
    const auto& d = Require(Definitions(info).speed, "speed definitions");
    return Graded(std::move(name), start, end, {"VerySlow", "Slow", "Normal", "Fast", "VeryFast"},
                  {d.verySlow, d.slow, d.normal, d.fast, d.veryFast});
}

// The end labels are shoulders, or singletons at the range's ends when healthy reaches them; both tests read
// healthy.
LinguisticVariable DefineHealthVariable(const AIInfo& info, std::string name, float start, float end) {
    const auto& h = Require(Definitions(info).health, "health definitions");
    LinguisticVariable variable(std::move(name), start - 1, end + 1);
    variable.AddLabel("Dead", h.healthy > start ? Fn::Trapezoid(start - 1, start, h.dead, h.almostDead)
                                                : Fn::Singleton(start));
    // Each triangle has its feet at the peaks of its two neighbours, so the levels from dead to
    // healthy have to ascend.
    variable.AddLabel("AlmostDead", Fn::Triangle(h.dead, h.almostDead, h.criticallyWounded));
    variable.AddLabel("CriticallyWounded", Fn::Triangle(h.almostDead, h.criticallyWounded, h.seriouslyWounded));
    variable.AddLabel("SeriouslyWounded", Fn::Triangle(h.criticallyWounded, h.seriouslyWounded, h.moderatelyWounded));
    variable.AddLabel("ModeratelyWounded", Fn::Triangle(h.seriouslyWounded, h.moderatelyWounded, h.lightlyWounded));
    variable.AddLabel("LightlyWounded", Fn::Triangle(h.moderatelyWounded, h.lightlyWounded, h.scratched));
    variable.AddLabel("Scratched", Fn::Triangle(h.lightlyWounded, h.scratched, h.healthy));
    // With healthy and end both 1 this is a singleton: only an input of exactly 1 is Healthy, and
    // Scratched falls to nothing at that same point.
    variable.AddLabel("Healthy", h.healthy < end ? Fn::Trapezoid(h.scratched, h.healthy, end, end + 1)
                                                 : Fn::Singleton(end));
    return variable;
}

// Takes no range because desirability is laid out from 0 to 1; the bounds -1 and 2 only make room
// for the outer feet of the two shoulders.
LinguisticVariable DefineOutputVariable(const AIInfo& info, std::string name) {
    const auto& d = Require(Definitions(info).desirability, "desirability definitions");
    LinguisticVariable variable(std::move(name), -1, 2);
    variable.AddLabel("TheWorstOption", Fn::Trapezoid(-1, 0, d.theWorstOption, d.veryUndesirable));
    variable.AddLabel("VeryUndesirable", Fn::Triangle(d.theWorstOption, d.veryUndesirable, d.undesirable));
    variable.AddLabel("Undesirable", Fn::Triangle(d.veryUndesirable, d.undesirable, d.notBad));
    variable.AddLabel("NotBad", Fn::Triangle(d.undesirable, d.notBad, d.desirable));
    variable.AddLabel("Desirable", Fn::Triangle(d.notBad, d.desirable, d.veryDesirable));
    variable.AddLabel("VeryDesirable", Fn::Triangle(d.desirable, d.veryDesirable, d.theBestOption));
    variable.AddLabel("TheBestOption", Fn::Trapezoid(d.veryDesirable, d.theBestOption, 1, 2));
    return variable;
}

}  // namespace vorn
