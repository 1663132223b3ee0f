#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/drops/EDropSource.h"
#include "game/foundation/commands/Provider.h"

#include <vector>

namespace game {

class CollectableCollisionTrigger;
class ICollectable;
class LevelInstanceParent;

// Collects chosen kinds of pick-up for the player from a distance: they fly to the player as if walked
// into. Every other pick-up that enters is consumed without reward.
class PlayerAutoCollectingZone : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PlayerAutoCollectingZone::LevelParent);
        r.Field("collisionTrigger", &PlayerAutoCollectingZone::collisionTrigger);
        r.Field("TypesToCollect", &PlayerAutoCollectingZone::TypesToCollect);
    }

    void Start() override;
    void OnDestroy() override { entered_.Disconnect(); }

    IProvider<LevelInstanceParent>* LevelParent = nullptr;
    engine::Ref<CollectableCollisionTrigger> collisionTrigger;
    std::vector<DropType> TypesToCollect;

private:
    void OnEnter(ICollectable& collectable);
    engine::Connection entered_;
};

}  // namespace game
