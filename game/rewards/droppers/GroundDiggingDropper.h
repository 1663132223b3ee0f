#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/economy/drops/EDropSource.h"

#include <cstdint>
#include <vector>

namespace game {

class BaseShovelDiggable;
class GroundDigging;
class IDropSystem;

// Pays a fixed budget for a digging area in place of the drop table: Count of its pieces, drawn at
// random each time the level loads, each throw one pick-up worth Value.
class GroundDiggingDropper : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GroundDiggingDropper::DropSystem_)
            .Field("Count", &GroundDiggingDropper::Count)
            .Field("Value", &GroundDiggingDropper::Value)
            .Field("DropType", &GroundDiggingDropper::DropType)
            .Field("ground", &GroundDiggingDropper::ground)
            .Method("Initialize", &GroundDiggingDropper::Initialize);
    }

    void Awake() override;
    void Start() override { Initialize(); }
    void OnDestroy() override { connections_.Clear(); }

    // Draws the paying pieces anew and turns the table drops of every piece off.
    void Initialize();
    const std::vector<BaseShovelDiggable*>& DroppablePieces() const { return droppable_; }

    int32_t Count = 0;
    int32_t Value = 0;
    game::DropType DropType = game::DropType::Money;
    engine::Ref<GroundDigging> ground;

private:
    void OnDigging(BaseShovelDiggable& piece);

    IDropSystem* DropSystem_ = nullptr;
    std::vector<BaseShovelDiggable*> droppable_;
    engine::Connections connections_;
};

}  // namespace game
