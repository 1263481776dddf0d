#pragma once
// Multicast events. The list of handlers is immutable and replaced whole by compare-and-exchange, so Add and Remove
// are safe from any thread without a lock, and a raise walks a snapshot that nobody can change under it: a handler
// added or removed during a raise (by another handler or another thread) takes effect from the next raise.
//
// Lifetime of a list: split reference counting. The head word packs the list pointer with a count of those who
// took it from the head and still hold it; taking it is one fetch-add, so nobody can read a pointer that is freed
// before it is counted. Giving it back undoes the count in the head while the list is still there; once the list
// was replaced, its replacer moved the head's count into the list's own count, and holders give back there
// instead. Whoever brings the sum to zero frees the list. A replaced list therefore lives only as long as its
// last holder, however busy the event stays, and a raise costs two atomic updates and allocates nothing.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/events/Delegate.h"
#include "platform/log/Log.h"

namespace vorn::platform {

template <class Signature>
class Event;

template <class... Args>
class Event<void(Args...)> {
public:
    using Handler = Delegate<void(Args...)>;

    // The list is never absent, only empty: a list is only ever installed fresh, so no list pointer comes back
    // while someone still holds an older use of it.
    Event() : head_(WordOf(new Node)) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { delete ListOf(head_.load()); }

    // Appends; the same handler added twice runs twice. An empty delegate is ignored.
    void Add(const Handler& handler) {
        if (!handler) return;
        Replace([&](const Node& current) -> Node* {
            auto next = std::make_unique<Node>();
            next->handlers.reserve(current.handlers.size() + 1);
            next->handlers = current.handlers;
            next->handlers.push_back(handler);
            return next.release();
        });
    }

    // Removes the last occurrence; a handler that is not there leaves the event as it is.
    void Remove(const Handler& handler) {
        Replace([&](const Node& current) -> Node* {
            const auto& handlers = current.handlers;
            auto found = std::find(handlers.rbegin(), handlers.rend(), handler);
            if (found == handlers.rend()) return nullptr;
            auto next = std::make_unique<Node>();
            next->handlers = handlers;
            next->handlers.erase(next->handlers.begin() + (std::distance(found, handlers.rend()) - 1));
            return next.release();
        });
    }

    // Calls the handlers in the order they were added; nothing when nobody listens. What a handler throws reaches
    // the caller, and the rest of that raise is not called. Handlers whose target is gone are skipped, and the
    // raise that finds them removes them with one log line.
    template <class... A>
        requires std::is_invocable_v<const Handler&, A&...>
    void Raise(A&&... args) const {
        bool dead = false;
        {
            Hold snapshot(*this);
            for (const Handler& handler : snapshot.node->handlers) dead |= !handler.TryInvoke(args...);
        }
        if (dead) RemoveDead();
    }

    bool HasListeners() const {
        Hold current(*this);
        return !current.node->handlers.empty();
    }

    // A copy of the current handlers, in order.
    std::vector<Handler> Handlers() const {
        Hold current(*this);
        return current.node->handlers;
    }

private:
    struct Node {
        std::vector<Handler> handlers;  // never changed once published
        // Holds given back here, less the holds counted in the head when the list was replaced; zero once the
        // list is replaced and nobody holds it any more.
        std::atomic<std::int64_t> released{0};
    };

    // The head word: the list pointer in the low 48 bits, the count of its holders above them.
    static constexpr int kPointerBits = 48;
    static constexpr std::uint64_t kOneHolder = std::uint64_t{1} << kPointerBits;
    static constexpr std::uint64_t kPointerMask = kOneHolder - 1;
    static_assert(sizeof(std::uintptr_t) == sizeof(std::uint64_t), "the head word packs a 64-bit pointer");
    static Node* ListOf(std::uint64_t word) { return reinterpret_cast<Node*>(word & kPointerMask); }
    static std::int64_t HoldersOf(std::uint64_t word) { return static_cast<std::int64_t>(word >> kPointerBits); }
    static std::uint64_t WordOf(Node* node) {
        const auto bits = reinterpret_cast<std::uintptr_t>(node);
        if (bits & ~kPointerMask) std::abort();  // user-space pointers fit 48 bits on the platforms we build for
        return bits;
    }

    // One counted hold on the head's list.
    struct Hold {
        explicit Hold(const Event& e) : event(e), node(ListOf(e.head_.fetch_add(kOneHolder))) {}
        ~Hold() {
            if (!givenBack) event.GiveBack(node);
        }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        const Event& event;
        Node* const node;
        bool givenBack = false;
    };

    void GiveBack(Node* node) const {
        std::uint64_t word = head_.load();
        while (ListOf(word) == node) {
            if (head_.compare_exchange_weak(word, word - kOneHolder)) return;
        }
        // Replaced meanwhile: the replacer moved this hold into the list's own count.
        if (node->released.fetch_sub(1) == 1) delete node;
    }

    // Builds the next list from the one held and installs it only if no other thread replaced that one meanwhile;
    // otherwise builds again from what the other thread installed. `edit` returns null for "no change".
    template <class Edit>
    void Replace(Edit edit) const {
        for (;;) {
            Hold current(*this);
            Node* next = edit(*current.node);
            if (!next) return;
            std::uint64_t word = head_.load();
            while (ListOf(word) == current.node) {
                if (!head_.compare_exchange_weak(word, WordOf(next))) continue;
                // The holds counted in the head now give back to the list itself; this one does so at once.
                const std::int64_t others = HoldersOf(word) - 1;
                if (current.node->released.fetch_add(others) == -others) delete current.node;
                current.givenBack = true;
                return;
            }
            delete next;
        }
    }

    void RemoveDead() const {
        size_t removed = 0;
        Replace([&](const Node& current) -> Node* {
            removed = 0;
            auto next = std::make_unique<Node>();
            for (const Handler& handler : current.handlers) {
                if (handler.IsAlive()) next->handlers.push_back(handler);
                else ++removed;
            }
            return removed ? next.release() : nullptr;
        });
        if (removed == 1) Log::Warning("Event handler removed: its target no longer exists");
        if (removed > 1) Log::Warning("Event handlers removed: " + std::to_string(removed) + " targets no longer exist");
    }

    mutable std::atomic<std::uint64_t> head_;
};

// The event whose handlers are of the delegate type D.
template <class D>
using EventFor = Event<typename D::Signature>;

}  // namespace vorn::platform
