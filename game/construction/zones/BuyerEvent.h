#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"

namespace game {

class Player;

// A content-wired event that also tells code listeners who bought: the calls the level designer wired
// (show the bought objects, unlock the next zone) run first, then the listeners with the buyer, which
// is null for a purchase completed from content before any player came by.
class BuyerEvent {
public:
    void Invoke(Player* buyer) {
        calls.Invoke();
        listeners_.Invoke(buyer);
    }
    [[nodiscard]] engine::Connection AddListener(std::function<void(Player*)> listener) {
        return listeners_.Subscribe(std::move(listener));
    }

    engine::EditorEvent calls;

private:
    engine::Event<Player*> listeners_;
};

}  // namespace game

namespace engine {

// Written like a plain editor event: a list of calls.
template <>
struct Codec<game::BuyerEvent> {
    static bool Read(const Json& j, game::BuyerEvent& out, LoadContext& ctx) {
        return Codec<EditorEvent>::Read(j, out.calls, ctx);
    }
    static Json Write(const game::BuyerEvent& e) { return Codec<EditorEvent>::Write(e.calls); }
};

}  // namespace engine
