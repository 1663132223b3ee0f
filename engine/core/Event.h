/*
 * Provides callbacks with many listeners, whose subscriptions end with the Connection that
 * Subscribe returns. The event keeps its slots in a shared State; a Connection holds only a weak
 * pointer to it and a slot id, so either side may go first. Removing a listener sets its id to 0,
 * and the slot is erased once no firing is under way, which lets handlers subscribe and
 * unsubscribe while they are being called.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Unsubscribes when it goes out of scope, so a destroyed listener is never called.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    // A moved-from std::function may still hold its target, so the source is emptied explicitly;
    // otherwise its destructor could end the subscription just handed over.
    Connection(Connection&& other) noexcept : disconnect_(std::move(other.disconnect_)) { other.disconnect_ = {}; }
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::move(other.disconnect_);
            other.disconnect_ = {};
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (disconnect_) {
            // The callback is taken out before it runs, so a nested or repeated Disconnect finds
            // nothing to do.
            auto d = std::move(disconnect_);
            disconnect_ = {};
            d();
        }
    }
    bool Connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

// A bag of connections that all end together.
class Connections {
public:
    void Add(Connection c) { list_.push_back(std::move(c)); }
    Connections& operator+=(Connection c) {
        Add(std::move(c));
        return *this;
    }
    // Destroying the connections is what unsubscribes them.
    void Clear() { list_.clear(); }
    size_t Size() const { return list_.size(); }

private:
    std::vector<Connection> list_;
};

// A multicast callback. Listeners added while it fires are called from the next firing on; listeners
// removed while it fires are not called any more.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Connections follow the moved State and still work. The moved-from event has no State left
    // and must be assigned a new one before use.
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;

    [[nodiscard]] Connection Subscribe(Handler handler) {
        // Ids start at 1, because 0 marks a removed slot.
        auto id = ++state_->nextId;
        state_->slots.push_back({id, std::move(handler)});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto s = weak.lock()) s->Remove(id);
        });
    }

    // For listeners that live as long as the event's owner (the owner's own members).
    void SubscribeForever(Handler handler) { state_->slots.push_back({++state_->nextId, std::move(handler)}); }

    void Invoke(Args... args) const {
        // This copy keeps the State alive if a handler destroys the event.
        auto state = state_;
        ++state->firing;
        // With two listeners the count is 2, so a third one added by the first waits for the next
        // firing.
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count && i < state->slots.size(); ++i) {
            if (state->slots[i].id == 0) continue;
            // The handler is copied because a subscription made inside it may reallocate the slots
            // and destroy the function being run.
            auto handler = state->slots[i].handler;
            handler(args...);
        }
        // Firings can nest; only the outermost one cleans up.
        if (--state->firing == 0) state->Compact();
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t ListenerCount() const {
        return std::count_if(state_->slots.begin(), state_->slots.end(), [](auto& s) { return s.id != 0; });
    }
    void Clear() {
        for (auto& s : state_->slots) s.id = 0;
        state_->Compact();
    }

private:
    struct Slot {
        unsigned long id;
        Handler handler;
    };
    struct State {
        std::vector<Slot> slots;
        unsigned long nextId = 0;
        int firing = 0;
        void Remove(unsigned long id) {
            for (auto& s : slots)
                if (s.id == id) s.id = 0;
            Compact();
        }
        void Compact() {
            // Erasing now would shift the slots under the loop in Invoke: dropping slot 0 while it
            // runs would move slot 1 into its place and skip it.
            if (firing > 0) return;
            slots.erase(std::remove_if(slots.begin(), slots.end(), [](auto& s) { return s.id == 0; }), slots.end());
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
