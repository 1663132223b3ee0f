#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// The platform under a rider: it stands where the ride starts and does not turn with the rider.
class ElevatablePlatform : public engine::Component {
public:
    void Show();
    void Hide();
    void ElevatingStarted(engine::Transform& elevationPoint);
    void ElevationFinished();

    void Awake() override;
    void Update() override;

private:
    engine::Transform* parent_ = nullptr;
    engine::Ref<engine::GameObject> parentObject_;
    engine::Quaternion initialRotation{1, 0, 0, 0};
};

}  // namespace game
