#pragma once

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

// Marks an object (and, unless told otherwise, its children) as geometry of the surface above it, with an
// area type. Its tiles are rebuilt when it appears, disappears, or comes to rest after moving.
class NavMeshModifier : public NavMeshSource {
public:
    int area = kNavMeshWalkableArea;
    bool applyToChildren = true;

    template <class R>
    static void Reflect(R& r) {
        r.Field("area", &NavMeshModifier::area).Field("applyToChildren", &NavMeshModifier::applyToChildren);
    }
};

}  // namespace engine
