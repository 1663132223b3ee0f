#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CharacterController;
}

namespace game {

// A vehicle's body bobbing on its springs: one bob at a time, quick while the vehicle moves, slow
// while it stands.
class Bobbing : public engine::Component {
public:
    // Share of a bob spent going up.
    float upDownSplit = 0.5f;
    // Local height of the bob's top.
    float amount = 0.05f;
    float stationaryDuration = 0.01f;
    float movingDuration = 0.01f;
    bool isMoving = false;
    engine::Vector3 lastPosition{0, 0, 0};

    void Update() override;
    void OnDestroy() override { bob_.Kill(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("upDownSplit", &Bobbing::upDownSplit)
            .Field("amount", &Bobbing::amount)
            .Field("stationaryDuration", &Bobbing::stationaryDuration)
            .Field("movingDuration", &Bobbing::movingDuration);
    }

private:
    engine::Tween bob_;
};

// The crusher's drum: it turns while the crusher drives, a fixed step each frame.
class CrusherRotator : public engine::Component {
public:
    // Slower than this the crusher stands, and the drum with it.
    static constexpr float kTurningSpeed = 1;
    static constexpr float kStepDegrees = -5;

    engine::Ref<engine::CharacterController> characterController;

    void Update() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("characterController", &CrusherRotator::characterController);
    }
};

}  // namespace game
