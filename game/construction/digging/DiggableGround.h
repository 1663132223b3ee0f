#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/animations/OwnedTweens.h"
#include "game/construction/digging/BaseShovelDiggable.h"

#include <optional>

namespace engine {
class MeshRenderer;
}

namespace game {

// A cube of earth: it bursts into a puff of dirt and hops up, twisting and shrinking.
class DiggableGround : public BaseShovelDiggable {
public:
    template <class R>
    static void Reflect(R& r) {
        BaseShovelDiggable::Reflect(r);
        r.Field("dirtVFX", &DiggableGround::dirtVFX)
            .Field("material", &DiggableGround::material)
            .Field("groundCubeRenderer", &DiggableGround::groundCubeRenderer);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    engine::TemplateRef dirtVFX;
    std::optional<engine::Color> material;
    engine::Ref<engine::MeshRenderer> groundCubeRenderer;

protected:
    void UpdateView(engine::Transform& digger) override;

private:
    OwnedTweens tweens_;
};

}  // namespace game
