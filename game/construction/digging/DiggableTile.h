#pragma once

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "game/animations/OwnedTweens.h"
#include "game/construction/digging/BaseShovelDiggable.h"

#include <vector>

namespace game {

// A paving tile: it is flung away from the digger as a heap of shards that then burst apart.
class DiggableTile : public BaseShovelDiggable {
public:
    template <class R>
    static void Reflect(R& r) {
        BaseShovelDiggable::Reflect(r);
        r.Field("jumpOffset", &DiggableTile::jumpOffset)
            .Field("jumpPower", &DiggableTile::jumpPower)
            .Field("jumpDuration", &DiggableTile::jumpDuration)
            .Field("jumpEase", &DiggableTile::jumpEase)
            .Field("rotations", &DiggableTile::rotations)
            .Field("peacesAnimation", &DiggableTile::peacesAnimation);
    }

    void OnDestroy() override;

    // x: how far the shards are thrown; y: how much higher they land.
    engine::Vector2 jumpOffset{0, 0};
    float jumpPower = 0.5f;
    float jumpDuration = 0.5f;
    // Kept for content; the throw is a plain arc.
    engine::Ease jumpEase = engine::Ease::InSine;
    std::vector<engine::Vector3> rotations{{0, 90, 0}, {0, -90, 0}, {0, 180, 0}, {0, -180, 0}};
    engine::TemplateRef peacesAnimation;

    // The horizontal way from the digger to the tile; zero when the digger stands right over it.
    static engine::Vector3 ThrowDirection(const engine::Vector3& digger, const engine::Vector3& tile);

protected:
    void UpdateView(engine::Transform& digger) override;

private:
    OwnedTweens tweens_;
};

}  // namespace game
