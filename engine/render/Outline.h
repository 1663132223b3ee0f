#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

// A coloured rim around the meshes of its object and its children, drawn while the component is on.
class Outline : public Component {
public:
    Color outlineColor{1, 0.85f, 0.2f, 1};
    float outlineWidth = 0.04f;  // world units beyond the mesh's surface

    template <class R>
    static void Reflect(R& r) {
        r.Field("outlineColor", &Outline::outlineColor);
        r.Field("outlineWidth", &Outline::outlineWidth);
    }
};

}  // namespace engine
