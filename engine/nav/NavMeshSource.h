#pragma once

#include "engine/core/Component.h"

namespace engine {

// Base of what the mesh is built from (marked geometry, carving obstacles, links): it joins the world's
// navigation while it is enabled, and its tiles are rebuilt when it comes or goes.
class NavMeshSource : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
