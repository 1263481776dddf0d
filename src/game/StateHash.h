#pragma once
// A hash of everything the fight reads, for proving that a match replays bit for bit: FNV-1a over the bits of each
// value. Floats are hashed by their bits (so 0 and -0 differ) except that every NaN hashes as one value.
#include <cstdint>
#include <string_view>

#include "core/Forward.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace vorn {

class PhysicsScript;

class StateHash {
public:
    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    // The bits every NaN is hashed as.
    static constexpr std::uint32_t kNaNBits = 0x7fc00000u;

    std::uint64_t value() const { return hash_; }

    void Bytes(const void* data, std::size_t size);
    void Add(std::uint64_t v) { Bytes(&v, sizeof v); }
    void Add(std::int64_t v) { Add(static_cast<std::uint64_t>(v)); }
    void Add(std::uint32_t v) { Bytes(&v, sizeof v); }
    void Add(int v) { Add(static_cast<std::uint32_t>(v)); }
    void Add(bool v) { Add(static_cast<std::uint32_t>(v ? 1 : 0)); }
    void Add(float v);
    void Add(double v);
    void Add(std::string_view text);
    void Add(const platform::Vector3& v);
    void Add(const platform::Quaternion& q);
    template <class E>
        requires std::is_enum_v<E>
    void Add(E e) {
        Add(static_cast<std::int64_t>(e));
    }

    // The whole fight as it stands: both fighters, the camera, the round timer and flags, the engine generator
    // and the lengths of the delayed-action queues. A missing fighter adds a marker in its place.
    static std::uint64_t OfMatch();

private:
    std::uint64_t hash_ = kOffsetBasis;
};

// The fields of one fighter that the hash covers, in one list each: a field the fight comes to read is added here.
void HashFighter(StateHash& hash, const ControlsScript& fighter);
void HashPhysics(StateHash& hash, const PhysicsScript& physics);
void HashMove(StateHash& hash, const MoveInfo* move);

}  // namespace vorn
