#pragma once
// A sorted dictionary whose whole state is two parallel lists, `_keys` and `_values`, so that an asset stores it as
// two arrays and loads it back as it was stored. Keys stay strictly ascending; every insertion goes to the place a
// binary search finds, so the lists never need sorting after the fact.
//
// Reading and writing by key are separate on purpose: `operator[]` and `Get` only read (an absent key is an error),
// `Set` replaces or inserts. A proxy that did both would turn `auto story = stories[2]` into a live handle.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <ranges>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/Exceptions.h"
#include "platform/records/Record.h"

namespace vorn {

namespace detail {

template <class T>
struct PointerLike : std::false_type {};
template <class T>
struct PointerLike<std::shared_ptr<T>> : std::true_type {
    using Pointee = T;
};
template <class T>
struct PointerLike<T*> : std::true_type {
    using Pointee = T;
};

template <class T>
concept PointerLikeType = PointerLike<std::remove_cv_t<T>>::value;

template <class T>
using PointeeOf = typename PointerLike<std::remove_cv_t<T>>::Pointee;

template <class T>
struct IsResourceHandle : std::false_type {};
template <class T>
struct IsResourceHandle<platform::Resource<T>> : std::true_type {};

template <class T>
concept PlainSerializable = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string> ||
                            platform::Record<T> || platform::IsDataAsset<T> || IsResourceHandle<T>::value;

template <class T>
concept CompleteType = requires { sizeof(T); };

template <class T>
constexpr bool IsJudgeable() {
    if constexpr (PointerLikeType<T>)
        return !std::is_class_v<PointeeOf<T>> || CompleteType<PointeeOf<T>>;
    else
        return !std::is_class_v<T> || CompleteType<T>;
}

// A record seen only through a forward declaration would look unserializable and unordered, and the same
// dictionary would behave differently in another file that sees the whole record.
template <class T>
concept Judgeable = IsJudgeable<T>();

template <class T>
concept LessComparable = requires(const T& a, const T& b) {
    { a < b } -> std::convertible_to<bool>;
};

template <class T>
concept EqualityComparable = requires(const T& a, const T& b) {
    { a == b } -> std::convertible_to<bool>;
};

// Pointer keys order by what they point at when that has an order, as a key's own value would; otherwise by
// address. Null keys never get here.
struct KeyLess {
    template <class K>
    bool operator()(const K& a, const K& b) const {
        static_assert(Judgeable<K>, "the key's record type must be complete where the dictionary is used");
        if constexpr (PointerLikeType<K>) {
            if constexpr (LessComparable<PointeeOf<K>>)
                return *a < *b;
            else
                return std::less<K>{}(a, b);
        } else {
            return a < b;
        }
    }
};

// Pointer values are equal when both are null, or when the pointed objects are equal (by `==` where the record
// has one, else by being the same object).
template <class V>
bool ValuesEqual(const V& stored, const V& given) {
    static_assert(Judgeable<V>, "the value's record type must be complete where the dictionary is used");
    if constexpr (PointerLikeType<V>) {
        if (stored == nullptr) return given == nullptr;
        if (given == nullptr) return false;
        if constexpr (EqualityComparable<PointeeOf<V>>)
            return *stored == *given;
        else
            return stored == given;
    } else {
        return stored == given;
    }
}

template <class Source, class TKey, class TValue>
concept PairSource = std::ranges::sized_range<const Source> &&
                     requires(std::ranges::range_reference_t<const Source> item) {
                         { item.first } -> std::convertible_to<TKey>;
                         { item.second } -> std::convertible_to<TValue>;
                     };

}  // namespace detail

// What an asset can store: numbers, enumerations, strings, records (classes that declare their fields through a
// static `Fields` template), data assets and engine resources. A shared or raw pointer is judged by what
// it points at.
template <class T>
concept SerializableType =
    detail::PlainSerializable<std::remove_cv_t<T>> ||
    (detail::PointerLikeType<T> && detail::PlainSerializable<std::remove_cv_t<detail::PointeeOf<T>>>);

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using KeyValuePair = std::pair<TKey, TValue>;
    class Enumerator;
    class Iterator;

    static constexpr int DefaultCapacity = 4;

    SerializableDictionary() : SerializableDictionary(DefaultCapacity) {}

    explicit SerializableDictionary(int capacity) { Initialize(capacity < 0 ? DefaultCapacity : capacity); }

    // Every pair goes through Add in the source's order, so a duplicate key in the source raises.
    template <class Source>
        requires detail::PairSource<Source, TKey, TValue>
    explicit SerializableDictionary(const Source& source) {
        Initialize(static_cast<int>(std::ranges::size(source)));
        for (const auto& item : source) Add(item.first, item.second);
    }

    // Stored lists, in the order an asset keeps them: `_values[i]` belongs to `_keys[i]`.
    std::vector<TKey> _keys;
    std::vector<TValue> _values;

    void Add(TKey key, TValue value) {
        ThrowIfNull(key);
        const int index = Search(key);
        if (index >= 0) throw ArgumentException();
        Insert(~index, std::move(key), std::move(value));
    }

    void Add(const KeyValuePair& pair) { Add(pair.first, pair.second); }

    const TValue& Get(const TKey& key) const {
        ThrowIfNull(key);
        const int index = Search(key);
        if (index < 0) throw KeyNotFoundException();
        return _values[index];
    }

    const TValue& operator[](const TKey& key) const { return Get(key); }

    void Set(TKey key, TValue value) {
        ThrowIfNull(key);
        const int index = Search(key);
        if (index < 0) {
            Insert(~index, std::move(key), std::move(value));
        } else if constexpr (kNothrowMoves) {
            _values[index] = std::move(value);
        } else {
            std::vector<TValue> values = _values;
            values[index] = std::move(value);
            _values.swap(values);
        }
    }

    bool ContainsKey(const TKey& key) const {
        ThrowIfNull(key);
        return Search(key) >= 0;
    }

    bool TryGetValue(const TKey& key, TValue& value) const {
        ThrowIfNull(key);
        const int index = Search(key);
        if (index < 0) {
            value = TValue{};
            return false;
        }
        value = _values[index];
        return true;
    }

    bool Remove(const TKey& key) {
        ThrowIfNull(key);
        const int index = Search(key);
        if (index < 0) return false;
        EraseAt(index);
        return true;
    }

    // Only the pair itself: a pair whose value differs from the stored one is not in the dictionary, and removing
    // by its key would drop a different entry.
    bool Remove(const KeyValuePair& pair) {
        const int index = IndexOfPair(pair);
        if (index < 0) return false;
        EraseAt(index);
        return true;
    }

    bool Contains(const KeyValuePair& pair) const { return IndexOfPair(pair) >= 0; }

    int Count() const { return static_cast<int>(_keys.size()); }

    bool IsReadOnly() const { return false; }

    void Clear() {
        _keys.clear();
        _values.clear();
    }

    // Snapshots, not live views.
    std::vector<TKey> Keys() const { return _keys; }
    std::vector<TValue> Values() const { return _values; }

    // Writes the pairs in key order from `array[arrayIndex]` on; the array is not grown.
    void CopyTo(std::vector<KeyValuePair>* array, int arrayIndex) const {
        if (array == nullptr) throw ArgumentNullException("array");
        if (arrayIndex < 0) throw ArgumentOutOfRangeException("arrayIndex");
        if (static_cast<long long>(array->size()) - arrayIndex < Count()) throw ArgumentException();
        for (int i = 0; i < Count(); ++i) (*array)[arrayIndex + i] = KeyValuePair(_keys[i], _values[i]);
    }

    Enumerator GetEnumerator() const { return Enumerator(*this); }

    // Plain iteration in key order for game code; unlike the enumerator it does not watch for changes.
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _keys.size()); }

    // Loading restores the stored lists as they are, and lookups trust them to be ascending and unique. Repairs
    // what a hand-edited asset can get wrong: sorts by key (keeping the stored order among equal keys), keeps the
    // first stored entry of a key, drops entries past the end of the shorter list and null keys. Returns whether
    // anything had to change.
    bool NormalizeAfterLoad() {
        const std::size_t length = std::min(_keys.size(), _values.size());
        std::vector<std::size_t> order;
        order.reserve(length);
        for (std::size_t i = 0; i < length; ++i)
            if (!IsNull(_keys[i])) order.push_back(i);

        const detail::KeyLess less;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return less(_keys[a], _keys[b]); });
        order.erase(std::unique(order.begin(), order.end(),
                                [&](std::size_t kept, std::size_t next) { return !less(_keys[kept], _keys[next]); }),
                    order.end());

        bool changed = _keys.size() != order.size() || _values.size() != order.size();
        for (std::size_t i = 0; i < order.size() && !changed; ++i) changed = order[i] != i;
        if (!changed) return false;

        std::vector<TKey> keys;
        std::vector<TValue> values;
        keys.reserve(order.size());
        values.reserve(order.size());
        for (std::size_t i : order) {
            keys.push_back(_keys[i]);
            values.push_back(_values[i]);
        }
        _keys.swap(keys);
        _values.swap(values);
        return true;
    }

private:
    // With moves that cannot throw, the vectors themselves keep a failed insertion or removal from changing
    // anything; otherwise a change is made on copies and swapped in.
    static constexpr bool kNothrowMoves =
        std::is_nothrow_move_constructible_v<TKey> && std::is_nothrow_move_assignable_v<TKey> &&
        std::is_nothrow_move_constructible_v<TValue> && std::is_nothrow_move_assignable_v<TValue>;

    void Initialize(int capacity) {
        static_assert(detail::Judgeable<TKey> && detail::Judgeable<TValue>,
                      "the key and value record types must be complete where the dictionary is constructed");
        if constexpr (detail::Judgeable<TKey> && detail::Judgeable<TValue>) {
            if constexpr (!SerializableType<TKey>) throw InvalidOperationException("TKey can't be serialized.");
            if constexpr (!SerializableType<TValue>) throw InvalidOperationException("TValue can't be serialized.");
        }
        _keys.reserve(capacity);
        _values.reserve(capacity);
    }

    static bool IsNull(const TKey& key) {
        if constexpr (detail::PointerLikeType<TKey>)
            return key == nullptr;
        else
            return false;
    }

    static void ThrowIfNull(const TKey& key) {
        if (IsNull(key)) throw ArgumentNullException();
    }

    // The index of the key, or the bitwise complement of the index it would be inserted at.
    int Search(const TKey& key) const {
        const detail::KeyLess less;
        const auto found = std::lower_bound(_keys.begin(), _keys.end(), key, less);
        const int index = static_cast<int>(found - _keys.begin());
        return found != _keys.end() && !less(key, *found) ? index : ~index;
    }

    int IndexOfPair(const KeyValuePair& pair) const {
        if (IsNull(pair.first)) return -1;
        const int index = Search(pair.first);
        return index >= 0 && detail::ValuesEqual(_values[index], pair.second) ? index : -1;
    }

    void Insert(int index, TKey key, TValue value) {
        if constexpr (kNothrowMoves) {
            _keys.insert(_keys.begin() + index, std::move(key));
            try {
                _values.insert(_values.begin() + index, std::move(value));
            } catch (...) {
                _keys.erase(_keys.begin() + index);
                throw;
            }
        } else {
            std::vector<TKey> keys = _keys;
            std::vector<TValue> values = _values;
            keys.insert(keys.begin() + index, std::move(key));
            values.insert(values.begin() + index, std::move(value));
            _keys.swap(keys);
            _values.swap(values);
        }
    }

    void EraseAt(int index) {
        if constexpr (kNothrowMoves) {
            _keys.erase(_keys.begin() + index);
            _values.erase(_values.begin() + index);
        } else {
            std::vector<TKey> keys = _keys;
            std::vector<TValue> values = _values;
            keys.erase(keys.begin() + index);
            values.erase(values.begin() + index);
            _keys.swap(keys);
            _values.swap(values);
        }
    }
};

// The stepwise enumerator. It notices a change only through Count: a value replaced in place goes unnoticed, and
// a removal after the last captured index just ends the enumeration.
template <class TKey, class TValue>
class SerializableDictionary<TKey, TValue>::Enumerator {
public:
    explicit Enumerator(const SerializableDictionary& dictionary) : dictionary_(&dictionary) {}

    bool MoveNext() {
        if (state_ == kFinished) return false;
        if (state_ == kNotStarted) {
            capturedCount_ = dictionary_->Count();
            index_ = 0;
        } else {
            ++index_;
        }
        if (index_ >= capturedCount_) {
            state_ = kFinished;
            return false;
        }
        if (dictionary_->Count() != capturedCount_) throw InvalidOperationException("Collection was modified.");
        current_ = KeyValuePair(dictionary_->_keys[index_], dictionary_->_values[index_]);
        if (!disposed_) state_ = kRunning;
        return true;
    }

    // The pair last produced; a default pair before the first advance.
    const KeyValuePair& Current() const { return current_; }

    [[noreturn]] void Reset() { throw NotSupportedException(); }

    void Dispose() {
        disposed_ = true;
        state_ = kFinished;
    }

private:
    static constexpr int kFinished = -1;
    static constexpr int kNotStarted = 0;
    static constexpr int kRunning = 1;

    int state_ = kNotStarted;
    const SerializableDictionary* dictionary_;
    int capturedCount_ = 0;
    int index_ = 0;
    KeyValuePair current_{};
    bool disposed_ = false;
};

template <class TKey, class TValue>
class SerializableDictionary<TKey, TValue>::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = KeyValuePair;
    using difference_type = std::ptrdiff_t;
    using reference = std::pair<const TKey&, const TValue&>;

    Iterator() = default;
    Iterator(const SerializableDictionary* dictionary, std::size_t index) : dictionary_(dictionary), index_(index) {}

    reference operator*() const { return {dictionary_->_keys[index_], dictionary_->_values[index_]}; }

    Iterator& operator++() {
        ++index_;
        return *this;
    }

    Iterator operator++(int) {
        Iterator before = *this;
        ++index_;
        return before;
    }

    bool operator==(const Iterator&) const = default;

private:
    const SerializableDictionary* dictionary_ = nullptr;
    std::size_t index_ = 0;
};

}  // namespace vorn
