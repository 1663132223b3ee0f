#pragma once

#include "engine/camera/RigCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace game {

// A level's own framing of the end camera: where it stands from the builder at the completion zone and
// where it aims, so the finished building is seen whole above the level-end window on whichever side of
// the zone the level puts it. Applied when the level starts; the shipped framing comes back when the
// level goes, so a level without one gets the shipped framing.
class EndCameraFraming : public engine::Component {
public:
    engine::Vector3 followOffset{4, 14, 22};
    engine::Vector3 lookAtOffset{0, 0, 0};
    float fieldOfView = 66;

    void Start() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("followOffset", &EndCameraFraming::followOffset);
        r.Field("lookAtOffset", &EndCameraFraming::lookAtOffset);
        r.Field("fieldOfView", &EndCameraFraming::fieldOfView);
    }

private:
    engine::Ref<engine::RigCamera> rig_;
    engine::Vector3 shippedFollow_{0}, shippedLook_{0};
    float shippedFieldOfView_ = 0;
};

}  // namespace game
