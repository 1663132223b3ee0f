/*
 * Switches a unit's outlines off when its stack gains a product or a hold point starts holding,
 * and on again when the stack reports zero or a hold finishes. Enabling only subscribes, so the
 * outlines keep their state until the first event.
 */
#include "game/abilities/tools/OutlineEnabler.h"

#include "engine/core/Reflection.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game {

static const engine::ComponentRegistration<OutlineEnabler> STOREYLINE_UNIQUE_NAME(registration)("OutlineEnabler");

void OutlineEnabler::SetOutlines(bool on) {
    for (auto& ref : outlines)
        if (auto* outline = ref.Get()) outline->SetEnabled(on);
}

void OutlineEnabler::OnEnable() {
    // Keeps a repeated enable from subscribing twice.
    connections_.Clear();
    if (auto* stack = unitStackHolder.Get()) {
        connections_ += stack->OnAddProduct.Subscribe([this] { DisableOutline(); });
        connections_ += stack->OnZeroProduct.Subscribe([this] { EnableOutline(); });
    }
    auto* spreader = holdablesSpreader.Get();
    if (!spreader) return;
    // Read once per enable; points added later are not heard until the next one.
    for (auto& ref : spreader->Holders) {
        auto* holder = ref.Get();
        if (!holder) continue;
        connections_ += holder->HoldStarted.Subscribe([this] { DisableOutline(); });
        connections_ += holder->HoldFinished.Subscribe([this] { EnableOutline(); });
    }
}

}  // namespace game
