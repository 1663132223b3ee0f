#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

#include <optional>

namespace game {

// One laid brick. It shows as a box unless it was given a finished mesh, which then replaces the box.
class Brick : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("MeshRenderer", &Brick::MeshRenderer).Field("Mesh", &Brick::Mesh);
    }

    void Awake() override;

    engine::Ref<engine::MeshRenderer> MeshRenderer;
    std::optional<engine::PrimitiveType> Mesh;
};

}  // namespace game
