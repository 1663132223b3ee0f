#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/construction/digging/DigType.h"

namespace game {

// The unit's shovel: whatever diggable piece its trigger meets is dug.
class UnitDigShovel : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}

    void OnTriggerEnter(engine::Collider& other) override;

    // After the piece was dug, with the piece's kind.
    engine::Event<DigType> OnDig;
};

}  // namespace game
