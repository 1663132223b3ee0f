#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "game/economy/pickups/CollectablesPool.h"

#include <functional>
#include <vector>

namespace game {

// A fixed grid of pick-ups thrown out one by one from a starting point (a safe that opens), each
// landing on its own place; tells when the last of them has been taken.
class CollectableStack : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&CollectableStack::CollectablesPool);
        r.Field("collectableId", &CollectableStack::collectableId);
        r.Field("blocks", &CollectableStack::blocks);
        r.Field("blocksOffset", &CollectableStack::blocksOffset);
        r.Field("rows", &CollectableStack::rows);
        r.Field("rowOffset", &CollectableStack::rowOffset);
        r.Field("columns", &CollectableStack::columns);
        r.Field("columnOffset", &CollectableStack::columnOffset);
        r.Field("initialTransform", &CollectableStack::initialTransform);
        r.Field("delayBetweenSpawn", &CollectableStack::delayBetweenSpawn);
        r.Field("jumpPower", &CollectableStack::jumpPower);
        r.Field("jumpDuration", &CollectableStack::jumpDuration);
        r.Field("jumpEase", &CollectableStack::jumpEase);
        r.Field("rotationDuration", &CollectableStack::rotationDuration);
        r.Field("rotationEase", &CollectableStack::rotationEase);
    }

    void OnDestroy() override { connections_.clear(); }

    // onComplete runs once the last pick-up has been thrown.
    void SpawnAndAnimateCollectables(std::function<void()> onComplete);
    const std::vector<engine::Ref<Collectable>>& Collectables() const { return collectables_; }

    // When the last of the thrown pick-ups has been taken.
    engine::Event<> Collected;

    game::CollectablesPool* CollectablesPool = nullptr;
    CollectableId collectableId = CollectableId::Of(DropType::Money);
    int32_t blocks = 1;
    float blocksOffset = 0;
    int32_t rows = 1;
    float rowOffset = 0;
    int32_t columns = 1;
    float columnOffset = 0;
    engine::Ref<engine::GameObject> initialTransform;
    float delayBetweenSpawn = 0.05f;
    float jumpPower = 1;
    float jumpDuration = 0.5f;
    engine::Ease jumpEase = engine::Ease::Unset;
    float rotationDuration = 0.5f;
    engine::Ease rotationEase = engine::Ease::Unset;

private:
    engine::Routine Spawning(std::vector<CollectableReinitializingInfo> places, std::function<void()> onComplete);
    void OnTaken(Collectable& collectable);

    std::vector<engine::Ref<Collectable>> collectables_;
    std::vector<std::pair<engine::Ref<Collectable>, engine::Connection>> connections_;
};

}  // namespace game
