#include "data/MoveInfo.h"

#include <type_traits>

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

}  // namespace

Ref<MoveInfo> InstantiateMove(const Ref<MoveInfo>& move) {
    if (!move) return nullptr;
    auto copy = CastCopy::CopyRecord(*move);
    copy->name = move->name;
    copy->assetPath = move->assetPath;
    return copy;
}

}  // namespace vorn
