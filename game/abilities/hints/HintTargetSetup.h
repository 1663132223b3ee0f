/*
 * Hands a step's target and price to the player's hint after a delay, and takes the hint's target
 * away again.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/commands/Provider.h"

namespace game {

class LevelInstanceParent;
class UniversalHint;

// A tutorial step's target for the player's arrow, with the price the player needs to see it.
class HintTargetSetup : public engine::Component {
public:
    void SetTarget();
    void RemoveTarget();

    engine::Ref<engine::GameObject> target;
    int price = 0;
    float setTargetDelay = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&HintTargetSetup::LevelParent)
            .Field("target", &HintTargetSetup::target)
            .Field("price", &HintTargetSetup::price)
            .Field("setTargetDelay", &HintTargetSetup::setTargetDelay)
            .Method("SetTarget", &HintTargetSetup::SetTarget)
            .Method("RemoveTarget", &HintTargetSetup::RemoveTarget);
    }

    IProvider<LevelInstanceParent>* LevelParent = nullptr;

private:
    // Looked up anew on each call through the current level area's player; null when there is no
    // area, player or hint.
    UniversalHint* Hint() const;
    engine::Routine SetAfterDelay();

    // Holds the one delayed hand-over: a new SetTarget stops the one before, so the delay starts
    // over.
    engine::RoutineHandle pending_;
};

}  // namespace game
