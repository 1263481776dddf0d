#pragma once
// Multicast events. The list of handlers is immutable and replaced whole by compare-and-exchange, so Add and Remove
// are safe from any thread without a lock, and a raise walks a snapshot that nobody can change under it: a handler
// added or removed during a raise (by another handler or another thread) takes effect from the next raise.
//
// Lifetime of a replaced list: every raise and every edit counts itself in `readers_` before it reads the list
// pointer. A replaced list is retired, and retired lists are freed only by whoever sees the count at zero after
// taking them: anyone who could still hold one counted themselves before reading it, so they would show in the
// count. All of these operations are sequentially consistent, which that argument needs (an increment, then a load of
// another variable). A raise costs two counter updates and allocates nothing.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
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

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        delete head_.load();
        Free(retired_.load());
    }

    // Appends; the same handler added twice runs twice. An empty delegate is ignored.
    void Add(const Handler& handler) {
        if (!handler) return;
        Replace([&](Node* current) {
            auto next = std::make_unique<Node>();
            if (current) {
                next->handlers.reserve(current->handlers.size() + 1);
                next->handlers = current->handlers;
            }
            next->handlers.push_back(handler);
            return next.release();
        });
    }

    // Removes the last occurrence; a handler that is not there leaves the event as it is.
    void Remove(const Handler& handler) {
        Replace([&](Node* current) -> Node* {
            if (!current) return current;
            const auto& handlers = current->handlers;
            auto found = std::find(handlers.rbegin(), handlers.rend(), handler);
            if (found == handlers.rend()) return current;
            if (handlers.size() == 1) return nullptr;
            auto next = std::make_unique<Node>();
            next->handlers = handlers;
            next->handlers.erase(next->handlers.begin() + (std::distance(found, handlers.rend()) - 1));
            return next.release();
        });
    }

    // Calls the handlers in the order they were added; nothing when nobody listens. What a handler throws reaches
    // the caller, and the rest of that raise is not called.
    template <class... A>
        requires std::is_invocable_v<const Handler&, A&...>
    void Raise(A&&... args) const {
        if (!head_.load()) return;
        ReadScope scope(*this);
        const Node* snapshot = head_.load();
        if (!snapshot) return;
        for (const Handler& handler : snapshot->handlers)
            if (!handler.TryInvoke(args...)) Log::Warning("Event handler skipped: its target no longer exists");
    }

    bool HasListeners() const { return head_.load() != nullptr; }

    // A copy of the current handlers, in order.
    std::vector<Handler> Handlers() const {
        ReadScope scope(*this);
        const Node* current = head_.load();
        return current ? current->handlers : std::vector<Handler>();
    }

private:
    struct Node {
        std::vector<Handler> handlers;  // never changed once published
        Node* nextRetired = nullptr;
    };

    class ReadScope {
    public:
        explicit ReadScope(const Event& event) : event_(event) { event_.readers_.fetch_add(1); }
        ~ReadScope() {
            if (event_.readers_.fetch_sub(1) == 1) event_.Reclaim();
        }
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        const Event& event_;
    };

    // Builds the next list from the one read and installs it only if no other thread replaced that one meanwhile;
    // otherwise builds again from what the other thread installed. `edit` returns its argument for "no change".
    template <class Edit>
    void Replace(Edit edit) {
        ReadScope scope(*this);
        Node* current = head_.load();
        for (;;) {
            Node* next = edit(current);
            if (next == current) return;
            if (head_.compare_exchange_weak(current, next)) {
                if (current) Retire(current);
                return;
            }
            delete next;
        }
    }

    void Retire(Node* node) const { PushRetired(node, node); }

    // Runs when the count of readers has just dropped to zero.
    void Reclaim() const {
        if (!retired_.load()) return;
        Node* batch = retired_.exchange(nullptr);
        if (!batch) return;
        if (readers_.load() == 0) {
            Free(batch);
            return;
        }
        // Someone began reading meanwhile and may hold one of these; the last of them to finish frees them.
        Node* last = batch;
        while (last->nextRetired) last = last->nextRetired;
        PushRetired(batch, last);
    }

    void PushRetired(Node* first, Node* last) const {
        last->nextRetired = retired_.load();
        while (!retired_.compare_exchange_weak(last->nextRetired, first)) {
        }
    }

    static void Free(Node* chain) {
        while (chain) delete std::exchange(chain, chain->nextRetired);
    }

    std::atomic<Node*> head_{nullptr};
    mutable std::atomic<Node*> retired_{nullptr};
    mutable std::atomic<int> readers_{0};
};

// The event whose handlers are of the delegate type D.
template <class D>
using EventFor = Event<typename D::Signature>;

}  // namespace vorn::platform
