#pragma once

#include "engine/core/Component.h"
#include "engine/di/SignalBus.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class BaseShovelDiggable;

// Tells the rest of the game when the pieces under it have all been dug out.
class GroundDiggingLayer : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GroundDiggingLayer::SignalBus_);
    }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    std::vector<engine::Ref<BaseShovelDiggable>> GroundSegments;

private:
    void OnDigged();

    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connections connections_;
    bool finished_ = false;
};

}  // namespace game
