#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <optional>

namespace engine {

class GameObject;
class World;

// What stands between a camera and what it looks at. The meshes that could block the view belong to the
// renderer, a layer above the cameras, so the renderer answers through this hook; a world whose renderer
// never set it has nothing in the way.
class CameraObstacles {
public:
    // The distance along the unit direction to the first surface the ray enters between minDistance and
    // maxDistance; what lies under ignore (the target itself, its body and what it carries) is passed through.
    using Query = std::function<std::optional<float>(const Vector3& origin, const Vector3& direction,
                                                     float minDistance, float maxDistance, const GameObject* ignore)>;

    explicit CameraObstacles(World&) {}
    void SetQuery(Query query) { query_ = std::move(query); }
    std::optional<float> FirstHit(const Vector3& origin, const Vector3& direction, float minDistance, float maxDistance,
                                  const GameObject* ignore) const {
        if (!query_) return std::nullopt;
        return query_(origin, direction, minDistance, maxDistance, ignore);
    }

private:
    Query query_;
};

}  // namespace engine
