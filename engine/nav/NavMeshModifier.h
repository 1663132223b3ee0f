#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

// Marks an object (and, unless told otherwise, its children) as geometry of the surface above it, with an
// area type. Its tiles are rebuilt when it appears, disappears, or comes to rest after moving.
class NavMeshModifier : public Component {
public:
    int area = kNavMeshWalkableArea;
    bool applyToChildren = true;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("area", &NavMeshModifier::area).Field("applyToChildren", &NavMeshModifier::applyToChildren);
    }
};

}  // namespace engine
