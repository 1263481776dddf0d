#include "data/MoveInfo.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <unordered_map>

namespace vorn {

bool MoveInfo::HasThrowHit(bool techable) const {
    for (const auto& hit : hits) {
        if (hit && hit->hitConfirmType == HitConfirmType::Throw && hit->techable == techable) return true;
    }
    return false;
}

Ref<MoveInfo> MoveInfo::GetTechMove() const {
    for (const auto& hit : hits) {
        if (hit && hit->hitConfirmType == HitConfirmType::Throw && hit->techable) return hit->techMove;
    }
    return nullptr;
}

namespace {

// Copies the stored fields of a record graph into fresh records. A move's records form a tree, so no table of
// visited records is kept; a record reached twice is copied twice.
struct CastCopy {
    template <class T>
    static T Copy(const T& value) {
        if constexpr (platform::IsVector<T>::value) {
            T out;
            out.reserve(value.size());
            for (const auto& element : value) out.push_back(Copy(element));
            return out;
        } else if constexpr (platform::IsRef<T>::value) {
            using E = typename platform::IsRef<T>::element;
            if constexpr (platform::IsDataAsset<E>) {
                return value;
            } else if constexpr (platform::Record<E>) {
                return value ? CopyRecord(*value) : value;
            } else if constexpr (platform::IsVector<E>::value) {
                return value ? std::make_shared<E>(Copy(*value)) : value;
            } else {
                return value;
            }
        } else {
            return value;
        }
    }

    template <class R>
    static Ref<R> CopyRecord(const R& source) {
        auto copy = New<R>();
        Fields<R> fields{source, *copy};
        R::Fields(fields);
        platform::ShareEngineObjects(source, *copy);
        return copy;
    }

    template <class R>
    struct Fields {
        const R& source;
        R& copy;
        template <class O, class F>
        void operator()(const char*, F O::*member, platform::FieldFlags flags = platform::Stored) {
            if (flags & platform::Runtime) return;
            copy.*member = Copy(source.*member);
        }
    };
};

// Writes the stored fields of `source` into an existing copy, reusing its nested records, arrays and strings where
// their shapes agree; run-time members go back to their defaults.
struct Refill {
    template <class T>
    static void Into(T& target, const T& source) {
        if constexpr (platform::IsVector<T>::value) {
            using E = typename platform::IsVector<T>::element;
            if constexpr (platform::IsRef<E>::value || platform::IsVector<E>::value) {
                if (target.size() > source.size()) target.resize(source.size());
                for (size_t i = 0; i < target.size(); ++i) Into(target[i], source[i]);
                for (size_t i = target.size(); i < source.size(); ++i) target.push_back(CastCopy::Copy(source[i]));
            } else {
                target = source;
            }
        } else if constexpr (platform::IsRef<T>::value) {
            using E = typename platform::IsRef<T>::element;
            if constexpr (platform::IsDataAsset<E> || !platform::Record<E>) {
                if constexpr (platform::IsVector<E>::value) {
                    target = CastCopy::Copy(source);
                } else {
                    target = source;
                }
            } else if (!source) {
                target = nullptr;
            } else if (!target || target == source) {
                target = CastCopy::CopyRecord(*source);
            } else {
                Record(*target, *source);
            }
        } else {
            target = source;
        }
    }

    template <class R>
    static const R& Defaults() {
        static const R defaults{};
        return defaults;
    }

    template <class R>
    static void Record(R& target, const R& source) {
        Fields<R> fields{source, target};
        R::Fields(fields);
        platform::ShareEngineObjects(source, target);
        if constexpr (std::is_same_v<R, Projectile>) target.position = {};
    }

    template <class R>
    struct Fields {
        const R& source;
        R& target;
        template <class O, class F>
        void operator()(const char*, F O::*member, platform::FieldFlags flags = platform::Stored) {
            if (flags & platform::Runtime) {
                Reset(target.*member, Defaults<R>().*member);
            } else {
                Into(target.*member, source.*member);
            }
        }
    };

    template <class T>
    static void Reset(T& target, const T& defaults) {
        if constexpr (platform::IsVector<T>::value) {
            target.clear();
        } else if constexpr (platform::IsRef<T>::value) {
            if (!defaults) target = nullptr;
            else Into(target, defaults);
        } else {
            target = defaults;
        }
    }
};

struct PoolEntry {
    Ref<MoveInfo> asset;  // kept, so that its address keys the entry for as long as the entry lives
    std::vector<Ref<MoveInfo>> copies;
};

// A copy is free for reuse only when nothing outside the pool holds it or one of its hits or projectile records: a
// defender's current hit, or a projectile in flight, still reads them.
bool Free(const Ref<MoveInfo>& copy) {
    if (copy.use_count() != 1) return false;
    for (const auto& hit : copy->hits)
        if (hit && hit.use_count() != 1) return false;
    for (const auto& projectile : copy->projectiles)
        if (projectile && projectile.use_count() != 1) return false;
    return true;
}

std::unordered_map<const MoveInfo*, PoolEntry>& Pool() {
    static std::unordered_map<const MoveInfo*, PoolEntry> pool;
    return pool;
}

}  // namespace

Ref<MoveInfo> CastPool::Take(const Ref<MoveInfo>& move) {
    if (!move) return nullptr;
    auto& entry = Pool()[move.get()];
    if (!entry.asset) entry.asset = move;
    for (auto& copy : entry.copies) {
        if (!Free(copy)) continue;
        Refill::Record(*copy, *move);
        copy->name = move->name;
        copy->assetPath = move->assetPath;
        return copy;
    }
    entry.copies.push_back(InstantiateMove(move));
    return entry.copies.back();
}

void CastPool::Warm(const Ref<MoveInfo>& move, int copies) {
    if (!move) return;
    auto& entry = Pool()[move.get()];
    if (!entry.asset) entry.asset = move;
    while (static_cast<int>(entry.copies.size()) < copies) entry.copies.push_back(InstantiateMove(move));
    // One refill now makes the defaults that refills read, record type by record type, before the fight needs them.
    if (!entry.copies.empty() && Free(entry.copies.back())) {
        Refill::Record(*entry.copies.back(), *move);
        entry.copies.back()->name = move->name;
        entry.copies.back()->assetPath = move->assetPath;
    }
}

int CastPool::ProjectilesInFlight(const MoveInfo& move, float fps) {
    // A flight lasts its duration; the next cast comes a whole move later at the soonest.
    const float interval = static_cast<float>(std::max(move.totalFrames, 1));
    float flying = 0;
    for (const auto& projectile : move.projectiles)
        if (projectile && projectile->duration > 0) flying = std::max(flying, projectile->duration * fps / interval);
    // Beyond a few hundred the data is wrong; the pool then grows in the fight instead.
    return static_cast<int>(std::ceil(std::min(flying, 256.0f)));
}

int CastPool::CopiesHeld(const MoveInfo& move, float fps) { return 2 + ProjectilesInFlight(move, fps); }

void CastPool::Clear() { Pool().clear(); }

size_t CastPool::Count(const Ref<MoveInfo>& move) {
    auto found = Pool().find(move.get());
    return found == Pool().end() ? 0 : found->second.copies.size();
}

Ref<MoveInfo> InstantiateMove(const Ref<MoveInfo>& move) {
    if (!move) return nullptr;
    auto copy = CastCopy::CopyRecord(*move);
    copy->name = move->name;
    copy->assetPath = move->assetPath;
    return copy;
}

}  // namespace vorn
