#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// Carries its agent across off-mesh links on a parabola over a set time, raising LinkingStarted as a
// crossing begins and LinkingFinished as the agent lands. Without one, an agent walks straight across.
class NavMeshLinkMover : public Component {
public:
    float duration = 0.5f;
    float jumpHeight = 1.0f;
    Event<> LinkingStarted;
    Event<> LinkingFinished;

    template <class R>
    static void Reflect(R& r) {
        r.Field("duration", &NavMeshLinkMover::duration).Field("jumpHeight", &NavMeshLinkMover::jumpHeight);
    }
};

}  // namespace engine
