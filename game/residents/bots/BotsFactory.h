#pragma once

#include "game/residents/bots/IBotsFactory.h"

namespace engine::di {
class Container;
}

namespace game {

// Builds bots from their templates through the container, so every part of a new bot is injected.
class BotsFactory : public IBotsFactory {
public:
    explicit BotsFactory(engine::di::Container& container);
    BotsFactory(const BotsSettings& settings, engine::di::Container& container)
        : settings_(settings), container_(container) {}

    Bot* Create(BotType type, const engine::Vector3& position, engine::Transform* parent) override;
    bool CanCreate(BotType type) const override;

private:
    const BotsSettings& settings_;
    engine::di::Container& container_;
};

}  // namespace game
