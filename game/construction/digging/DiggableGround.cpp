/*
 * Plays how a dug cube of earth goes: a puff of dirt is spawned, and the cube hops, twists and
 * shrinks. The base class calls UpdateView() once per dig and switches the cube off after its
 * delay, 0.35 seconds by default, which leaves room for the 0.3-second tweens. One optional colour
 * paints both cube and puff.
 */
#include "game/construction/digging/DiggableGround.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<DiggableGround> STOREYLINE_UNIQUE_NAME(registration)("DiggableGround");

void DiggableGround::Awake() {
    if (!groundCubeRenderer) groundCubeRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
}

void DiggableGround::OnEnable() {
    if (groundCubeRenderer && material) groundCubeRenderer->color = *material;
}

void DiggableGround::OnDestroy() {
    // The rotation tween's lambdas hold the cube's transform by reference, so the tweens must not
    // outlive it.
    tweens_.KillAll();
    BaseShovelDiggable::OnDestroy();
}

void DiggableGround::UpdateView(engine::Transform&) {
    engine::Transform& t = transform();
    if (!dirtVFX.empty()) {
        engine::InstantiateOptions options;
        engine::Transform* parent = t.parent();
        // Placed two levels up, so switching off the cube or its direct parent does not take the
        // puff along.
        options.parent = parent ? parent->parent() : nullptr;
        options.setPose = true;
        options.position = t.position();
        options.rotation = engine::math::AngleAxis(-90.0f, engine::Vector3(1, 0, 0));
        if (engine::GameObject* dirt = engine::Instantiate(dirtVFX, options)) {
            auto* renderer = dirt->GetComponentInChildren<engine::MeshRenderer>(true);
            if (renderer && material) renderer->color = *material;
        }
    }
    const engine::Vector3 twist(engine::Random::Range(-30, 29), engine::Random::Range(-30, 29),
                                engine::Random::Range(-30, 29));
    // Multiplied on the right, so the twist turns about the cube's own axes.
    const engine::Quaternion turned = t.rotation() * engine::math::Euler(twist);
    tweens_.Add(engine::Tweens::Move(t, t.position() + engine::Vector3(0, 0.5f, 0), 0.3f));
    tweens_.Add(engine::Tweens::To([&t] { return t.rotation(); }, [&t](engine::Quaternion q) { t.SetRotation(q); },
                                   turned, 0.3f, t));
    tweens_.Add(engine::Tweens::Scale(t, t.localScale() * 0.2f, 0.3f));
}

}  // namespace game
