#include "data/CharacterInfo.h"

#include "data/MoveInfo.h"

namespace vorn {

Ref<MoveSetData> MoveSetData::Clone() const { return CloneObject::Clone(*this); }

namespace {

// Every record reached through a stored field becomes the copy's own, cloneable or not, in a field or in an
// array; generic lists are copied too, so that no per-match write can land in the asset. Data assets and engine
// resources are shared. Run-time members are skipped and keep their constructor's values.
template <class T>
T MatchCopy(const T& value);

template <platform::Record R>
Ref<R> MatchCopyRecord(const R& source);

template <class R>
struct MatchFieldCopier {
    const R& source;
    R& copy;
    template <class O, class F>
    void operator()(const char*, F O::*member, platform::FieldFlags flags = platform::Stored) {
        if (flags & platform::Runtime) return;
        copy.*member = MatchCopy(source.*member);
    }
};

template <platform::Record R>
Ref<R> MatchCopyRecord(const R& source) {
    auto copy = New<R>();
    MatchFieldCopier<R> copier{source, *copy};
    R::Fields(copier);
    platform::ShareEngineObjects(source, *copy);
    return copy;
}

template <class T>
T MatchCopy(const T& value) {
    if constexpr (platform::IsVector<T>::value) {
        T out;
        out.reserve(value.size());
        for (const auto& element : value) out.push_back(MatchCopy(element));
        return out;
    } else if constexpr (platform::IsRef<T>::value) {
        using E = typename platform::IsRef<T>::element;
        if (!value) return value;
        if constexpr (platform::IsDataAsset<E>) {
            return value;
        } else if constexpr (platform::Record<E>) {
            return MatchCopyRecord(*value);
        } else if constexpr (platform::IsVector<E>::value) {
            return std::make_shared<E>(MatchCopy(*value));
        } else {
            return value;
        }
    } else {
        return value;
    }
}

}  // namespace

Ref<CharacterInfo> CopyCharacterForMatch(const CharacterInfo& asset) {
    auto copy = MatchCopyRecord(asset);
    copy->name = asset.name;
    copy->assetPath = asset.assetPath;
    return copy;
}

}  // namespace vorn
