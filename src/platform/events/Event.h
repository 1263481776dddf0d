#pragma once
// Multicast events. The list of handlers is immutable and replaced whole by compare-and-exchange, so Add and Remove
// are safe from any thread and a raise walks a snapshot that nobody can change under it: a handler added or removed
// during a raise (by another handler or another thread) takes effect from the next raise.
//
// The list sits in a std::atomic<std::shared_ptr>: a raise holds its own reference to the snapshot it walks, so a
// replaced list lives exactly until its last raise returns. libstdc++ guards the pointer swap with a spin bit on the
// control block for a few instructions; no handler ever runs under it and nothing is allocated under it.
#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <type_traits>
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
    using List = std::vector<Handler>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Appends; the same handler added twice runs twice. An empty delegate is ignored.
    void Add(const Handler& handler) {
        if (!handler) return;
        Replace([&](const std::shared_ptr<const List>& current) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            next->push_back(handler);
            return std::shared_ptr<const List>(std::move(next));
        });
    }

    // Removes the last occurrence; a handler that is not there leaves the event as it is.
    void Remove(const Handler& handler) {
        Replace([&](const std::shared_ptr<const List>& current) -> std::shared_ptr<const List> {
            if (!current) return current;
            auto found = std::find(current->rbegin(), current->rend(), handler);
            if (found == current->rend()) return current;
            if (current->size() == 1) return nullptr;
            auto next = std::make_shared<List>(*current);
            next->erase(next->begin() + (std::distance(found, current->rend()) - 1));
            return next;
        });
    }

    // Calls a snapshot of the handlers in the order they were added; nothing when nobody listens. What a handler
    // throws reaches the caller and the rest of the raise is not called.
    template <class... A>
        requires std::is_invocable_v<const Handler&, A&...>
    void Raise(A&&... args) const {
        const auto snapshot = handlers_.load(std::memory_order_acquire);
        if (!snapshot) return;
        for (const Handler& handler : *snapshot)
            if (!handler.TryInvoke(args...)) Log::Warning("Event handler skipped: its target no longer exists");
    }

    bool HasListeners() const { return handlers_.load(std::memory_order_acquire) != nullptr; }

    // Null when nobody listens.
    std::shared_ptr<const List> Snapshot() const { return handlers_.load(std::memory_order_acquire); }

private:
    // Builds the next list from the one read and installs it only if no other thread replaced that one meanwhile;
    // otherwise builds again from what the other thread installed.
    template <class Edit>
    void Replace(Edit edit) {
        auto current = handlers_.load(std::memory_order_acquire);
        for (;;) {
            auto next = edit(current);
            if (next == current) return;
            if (handlers_.compare_exchange_weak(current, std::move(next), std::memory_order_acq_rel,
                                                std::memory_order_acquire))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
};

// The event whose handlers are of the delegate type D.
template <class D>
using EventFor = Event<typename D::Signature>;

}  // namespace vorn::platform
