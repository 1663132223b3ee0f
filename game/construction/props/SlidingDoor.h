#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// A door panel that slides by an offset when opened and back when closed. It waits a moment after it
// appears before it reacts, so that its closed place is taken once the level has put it in place.
class SlidingDoor : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("movementOffset", &SlidingDoor::movementOffset)
            .Field("movementDuration", &SlidingDoor::movementDuration)
            .Field("movementEase", &SlidingDoor::movementEase)
            .Field("lockedDelay", &SlidingDoor::lockedDelay)
            .Method("Open", &SlidingDoor::Open)
            .Method("Close", &SlidingDoor::Close);
    }

    void Start() override;
    void OnDestroy() override {
        movement.Kill();
        unlock_.Kill();
    }
    void Open();
    void Close();
    bool Opened() const { return opened; }
    bool Locked() const { return locked; }

    engine::Vector3 movementOffset{0, 0.5f, 0};
    float movementDuration = 1;
    engine::Ease movementEase = engine::Ease::InOutSine;
    float lockedDelay = 0.01f;
    engine::Vector3 openedPosition{0};
    engine::Vector3 closedPosition{0};
    engine::Tween movement;

private:
    void MoveTo(const engine::Vector3& position);

    bool opened = false;
    bool locked = true;
    engine::Tween unlock_;
};

}  // namespace game
