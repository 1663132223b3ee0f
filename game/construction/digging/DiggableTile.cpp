/*
 * Throws a dug tile away as a heap of shards. UpdateView() spawns the heap where the tile lies,
 * sends it along ThrowDirection() in an arc, then lets the pieces burst and destroys the heap.
 * Without a template the tile simply vanishes after the base class's delay.
 */
#include "game/construction/digging/DiggableTile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/animations/PeacesAnimation.h"

#include <glm/geometric.hpp>

namespace game {

static const engine::ComponentRegistration<DiggableTile> STOREYLINE_UNIQUE_NAME(registration)("DiggableTile");

void DiggableTile::OnDestroy() {
    tweens_.KillAll();
    BaseShovelDiggable::OnDestroy();
}

// Height is ignored: from (1, 0, 1) to (4, 2, 5) the difference flattens to (3, 0, 4), length 5,
// giving (0.6, 0, 0.8). The length check avoids dividing by zero.
engine::Vector3 DiggableTile::ThrowDirection(const engine::Vector3& digger, const engine::Vector3& tile) {
    engine::Vector3 d = tile - digger;
    d.y = 0;
    const float length = glm::length(d);
    return length <= engine::math::kEpsilon ? engine::Vector3(0) : d / length;
}

void DiggableTile::UpdateView(engine::Transform& digger) {
    if (peacesAnimation.empty()) return;
    engine::Transform& t = transform();
    engine::InstantiateOptions options;
    // A sibling of the tile, since the tile is switched off while the shards may still be flying.
    options.parent = t.parent();
    options.setPose = true;
    options.position = t.position();
    engine::GameObject* made = engine::Instantiate(peacesAnimation, options);
    if (!made) return;  // the template has been named already
    engine::Transform& shards = made->transform();
    shards.SetLocalScale(t.localScale());
    if (!rotations.empty())
        shards.SetLocalRotation(
            engine::math::Euler(rotations[engine::Random::Range(0, static_cast<int>(rotations.size()) - 1)]));
    const engine::Vector3 at = t.position();
    const engine::Vector3 way = ThrowDirection(digger.position(), at);
    // With a direction of (0.6, 0, 0.8) and a jumpOffset of (2, 0.5), the heap lands 1.2 along x,
    // 0.5 up and 1.6 along z.
    const engine::Vector3 landing(at.x + way.x * jumpOffset.x, at.y + jumpOffset.y, at.z + way.z * jumpOffset.x);
    engine::Sequence s = engine::Tweens::Sequence();
    s.Append(engine::Tweens::Jump(shards, landing, jumpPower, 1, jumpDuration));
    if (auto* peaces = made->GetComponent<PeacesAnimation>()) s.Append(peaces->StartAnimation());
    // The shards have shrunk away by then; nothing of a dug tile stays in the level.
    engine::Ref<engine::GameObject> ref(made);
    s.OnComplete([ref] {
        if (ref) engine::Destroy(ref.Get());
    });
    s.SetTarget(*made);
    tweens_.Add(s);
}

}  // namespace game
