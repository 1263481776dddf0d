#pragma once
// The deep copy behind every record's Clone(), and the serializer copy of the computer opponent's records.
//
// Deep copy: a fresh record from its default constructor, then every stored field assigned:
//   in a field:       values and texts copied; cloneable records deep-copied; arrays copied element by element;
//                     other records, data assets, engine resources and generic containers shared.
//   as an element:    the same, except that every record is deep-copied, cloneable or not.
// Run-time members are not copied: the copy has its constructor's values.
//
// Serializer copy: the whole graph, run-time members included; a record reached twice is copied once, as a
// serializer would. Data assets and engine resources stay shared: they are not part of the graph.
#include <map>
#include <type_traits>
#include <vector>

#include "platform/records/Record.h"

namespace vorn {

class CloneObject {
public:
    template <platform::Record T>
    static Ref<T> Clone(const T& source) {
        return DeepCopy(source);
    }

    template <platform::Record T>
    static Ref<T> Clone(const T& source, bool serialize) {
        return serialize ? SerializeCopy(&source) : DeepCopy(source);
    }

    template <platform::Record T>
    static Ref<T> DeepCopy(const T& source) {
        auto copy = New<T>();
        FieldCopier<T> copier{source, *copy};
        T::Fields(copier);
        platform::ShareEngineObjects(source, *copy);
        return copy;
    }

    template <class E>
    static std::vector<E> CopyArray(const std::vector<E>& source) {
        std::vector<E> copy;
        copy.reserve(source.size());
        for (const E& element : source) copy.push_back(CopyElement(element));
        return copy;
    }

    template <platform::Record T>
    static Ref<T> SerializeCopy(const T* source) {
        if (!source) return nullptr;
        GraphCopy graph;
        return graph.CopyRecord(*source);
    }

private:
    template <class T>
    static T CopyFieldValue(const T& value) {
        if constexpr (platform::IsVector<T>::value) {
            return CopyArray(value);
        } else if constexpr (platform::IsRef<T>::value) {
            using R = typename platform::IsRef<T>::element;
            if constexpr (platform::Record<R> && platform::Cloneable<R> && !platform::IsDataAsset<R>) {
                return value ? std::static_pointer_cast<R>(DeepCopy(*value)) : value;
            } else {
                return value;
            }
        } else {
            return value;
        }
    }

    template <class E>
    static E CopyElement(const E& element) {
        if constexpr (platform::IsVector<E>::value) {
            return CopyArray(element);
        } else if constexpr (platform::IsRef<E>::value) {
            using R = typename platform::IsRef<E>::element;
            if constexpr (platform::Record<R> && !platform::IsDataAsset<R>) {
                return element ? DeepCopy(*element) : element;
            } else {
                return element;
            }
        } else {
            return element;
        }
    }

    template <class T>
    struct FieldCopier {
        const T& source;
        T& copy;
        template <class O, class F>
        void operator()(const char*, F O::*member, platform::FieldFlags flags = platform::Stored) {
            if (flags & platform::Runtime) return;
            copy.*member = CopyFieldValue(source.*member);
        }
    };

    class GraphCopy {
    public:
        template <platform::Record T>
        Ref<T> CopyRecord(const T& source) {
            auto copy = New<T>();
            copies_[&source] = copy;
            Copier<T> copier{*this, source, *copy};
            T::Fields(copier);
            platform::ShareEngineObjects(source, *copy);
            return copy;
        }

        template <class F>
        F Copy(const F& value) {
            if constexpr (platform::IsVector<F>::value) {
                F out;
                out.reserve(value.size());
                for (auto& element : value) out.push_back(Copy(element));
                return out;
            } else if constexpr (platform::IsRef<F>::value) {
                using R = typename platform::IsRef<F>::element;
                if (!value) return value;
                if constexpr (platform::IsDataAsset<R>) {
                    return value;
                } else if constexpr (platform::Record<R>) {
                    if (auto it = copies_.find(value.get()); it != copies_.end())
                        return std::static_pointer_cast<R>(it->second);
                    return CopyRecord(*value);
                } else if constexpr (platform::IsVector<R>::value) {
                    if (auto it = copies_.find(value.get()); it != copies_.end())
                        return std::static_pointer_cast<R>(it->second);
                    auto list = std::make_shared<R>(Copy(*value));
                    copies_[value.get()] = list;
                    return list;
                } else {
                    return value;
                }
            } else {
                return value;
            }
        }

    private:
        template <class T>
        struct Copier {
            GraphCopy& graph;
            const T& source;
            T& copy;
            template <class O, class F>
            void operator()(const char*, F O::*member, platform::FieldFlags = platform::Stored) {
                copy.*member = graph.Copy(source.*member);
            }
        };

        std::map<const void*, std::shared_ptr<void>> copies_;
    };
};

}  // namespace vorn
