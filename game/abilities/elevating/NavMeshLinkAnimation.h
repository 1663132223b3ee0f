#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class NavMeshLinkMover;
}  // namespace engine

namespace game {

// A character that walks with a navigation agent jumps as it starts across an off-mesh link.
class NavMeshLinkAnimation : public engine::Component {
public:
    static constexpr const char* kJump = "Jump";

    template <class R>
    static void Reflect(R& r) {
        r.Field("linkMover", &NavMeshLinkAnimation::linkMover).Field("animator", &NavMeshLinkAnimation::animator);
    }

    void Start() override;
    void OnDestroy() override { connection_.Disconnect(); }

    engine::Ref<engine::NavMeshLinkMover> linkMover;
    engine::Ref<engine::Animator> animator;

private:
    engine::Connection connection_;
};

}  // namespace game
