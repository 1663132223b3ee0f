/*
 * Measures the bounds of a section and writes them to its box collider as a local size and centre,
 * adding the collider first if there is none.
 */
#include "game/construction/sections/SectionCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/tools/SceneExtensions.h"

#include <glm/common.hpp>

namespace game {

void FitSectionCollider(engine::GameObject& section) {
    auto* box = section.GetComponent<engine::BoxCollider>();
    if (!box) {
        box = section.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
    }
    const Bounds bounds = GameObjectExtensions::GetBounds(section);
    engine::Vector3 scale = section.transform().localScale();
    // A scale near zero counts as 1 to keep the division finite; bounds 4 wide at scale 2 give
    // size 2.
    for (int i = 0; i < 3; ++i)
        if (glm::abs(scale[i]) < 1e-6f) scale[i] = 1;
    box->SetSize(bounds.size / scale);
    box->SetCenter(section.transform().InverseTransformPoint(bounds.center));
}

}  // namespace game
