#pragma once

namespace engine::di {
class SignalBus;
}

namespace game {

class GroundDiggingLayer;

// Every piece of a digging layer is gone.
struct GroundDiggingLayerFinished {
    GroundDiggingLayer* Layer = nullptr;
};

void DeclareDiggingSignals(engine::di::SignalBus& bus);

}  // namespace game
