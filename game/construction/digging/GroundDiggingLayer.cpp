/*
 * Collects the diggable pieces below its object at start, inactive ones included, and listens to
 * each. Every dig checks the whole set again, and when no piece is left on, a single
 * GroundDiggingLayerFinished goes out on the signal bus.
 */
#include "game/construction/digging/GroundDiggingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/construction/digging/BaseShovelDiggable.h"
#include "game/construction/digging/DiggingSignals.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<GroundDiggingLayer> STOREYLINE_UNIQUE_NAME(registration)("GroundDiggingLayer");

void GroundDiggingLayer::Start() {
    for (auto* piece : gameObject().GetComponentsInChildren<BaseShovelDiggable>(true)) {
        GroundSegments.emplace_back(piece);
        connections_ += piece->OnDigged.Subscribe([this] { OnDigged(); });
    }
}

void GroundDiggingLayer::OnDigged() {
    if (finished_) return;
    // An empty reference counts as dug, and so does a piece whose own object is off, whatever its
    // parents' state.
    const bool anyLeft = std::any_of(GroundSegments.begin(), GroundSegments.end(),
                                     [](const auto& p) { return p && p->gameObject().activeSelf(); });
    if (anyLeft) return;
    finished_ = true;
    if (SignalBus_) SignalBus_->Fire(GroundDiggingLayerFinished{this});
}

}  // namespace game
