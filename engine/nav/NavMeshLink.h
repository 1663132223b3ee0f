#pragma once

#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

// An off-mesh link between two points in the object's space (a gap to jump, a ledge to drop). A link wider
// than an agent becomes several links side by side across its width.
class NavMeshLink : public NavMeshSource {
public:
    Vector3 startPoint{0, 0, -1};
    Vector3 endPoint{0, 0, 1};
    float width = 0;
    bool bidirectional = true;
    int area = kNavMeshWalkableArea;

    template <class R>
    static void Reflect(R& r) {
        r.Field("startPoint", &NavMeshLink::startPoint)
            .Field("endPoint", &NavMeshLink::endPoint)
            .Field("width", &NavMeshLink::width)
            .Field("bidirectional", &NavMeshLink::bidirectional)
            .Field("area", &NavMeshLink::area);
    }
};

}  // namespace engine
