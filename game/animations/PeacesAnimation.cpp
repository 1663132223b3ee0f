/*
 * Blows the listed pieces apart in one sequence and can put them back in place. StartAnimation
 * draws random angles and distances for each piece, joins its jump and spin, then inserts the
 * shrinking at a set time. The sequence is returned to the caller and also kept in tweens_, so
 * that it ends with the component.
 */
#include "game/animations/PeacesAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/tools/SceneExtensions.h"

#include <glm/geometric.hpp>

namespace game {

static const engine::ComponentRegistration<PeacesAnimation> STOREYLINE_UNIQUE_NAME(registration)("PeacesAnimation");

using engine::Random;
using engine::Tweens;
using engine::Vector3;

engine::Sequence PeacesAnimation::StartAnimation() {
    engine::Sequence s = Tweens::Sequence();
    const Vector3 centre = GameObjectExtensions::GetBounds(gameObject()).center;
    const Vector3 origin = transform().position();
    for (auto& piece : peaces) {
        if (!piece) continue;
        engine::Transform& p = piece->transform();
        const float rx = Random::Range(rotationOffset.x, rotationOffset.y);
        const float ry = Random::Range(rotationOffset.x, rotationOffset.y);
        const float rz = Random::Range(rotationOffset.x, rotationOffset.y);
        Vector3 dir = GameObjectExtensions::GetBounds(*piece).center - centre;
        // A piece centred on the whole has no direction, and normalizing a zero vector would
        // divide by zero, so it gets none and jumps to the origin.
        dir = glm::length(dir) <= 1e-5f ? Vector3(0) : glm::normalize(dir);
        const float d = Random::Range(jumpOffset.x, jumpOffset.y);
        // The flight is measured from the component's position, not from the piece's own.
        s.Join(Tweens::Jump(p, origin + dir * d, jumpPower, 1, jumpDuration));
        s.Join(Tweens::LocalRotate(p, {rx, ry, rz}, rotationDuration).SetEase(rotationEase));
    }
    for (auto& piece : peaces)
        if (piece)
            s.Insert(scaleSequencePosition,
                     Tweens::Scale(piece->transform(), targetScale, scaleDuration).SetEase(scaleEase));
    // This ease bends the sequence as a whole; the spins and shrinks keep their own eases within
    // it.
    s.SetEase(jumpEase).SetTarget(gameObject());
    return tweens_.Add(s);
}

void PeacesAnimation::ResetAnimation() {
    transform().SetLocalScale(Vector3(1));
    for (auto& piece : peaces) {
        if (!piece) continue;
        piece->transform().SetLocalPosition(Vector3(0));
        // The identity in world space, while the position above is local, so a turned parent does
        // not turn the pieces.
        piece->transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
    }
}

}  // namespace game
