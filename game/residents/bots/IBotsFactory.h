#pragma once

#include "engine/core/Math.h"
#include "game/residents/bots/BotsSettings.h"

namespace engine {
class Transform;
}

namespace game {

class Bot;

// Makes the bots that come and go while a level runs.
class IBotsFactory {
public:
    virtual ~IBotsFactory() = default;
    // A new bot of the type at the position, unturned, under the parent; null, with a log line, when the
    // settings name no usable template for it.
    virtual Bot* Create(BotType type, const engine::Vector3& position, engine::Transform* parent) = 0;
    // Whether Create could make one: the offers promise no bot that cannot come.
    virtual bool CanCreate(BotType type) const = 0;
};

}  // namespace game
