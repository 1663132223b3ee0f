#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct LevelPartState : LevelSaveableState {
    bool Unlocked = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Unlocked", &LevelPartState::Unlocked);
    }
};

class LevelPart;
struct LevelPartUnlocked {
    LevelPart* Part = nullptr;
};

// A piece of the level hidden until something unlocks it; then it slides into its place and stays
// unlocked across reloads, where it is simply in place.
class LevelPart : public LevelSaveable<LevelPartState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("offset", &LevelPart::offset);
        r.Field("blockWalls", &LevelPart::blockWalls);
        r.Field("disableIfUnlocked", &LevelPart::disableIfUnlocked);
        r.Field("enableIfUnlocked", &LevelPart::enableIfUnlocked);
        r.Field("disableDuringAnimation", &LevelPart::disableDuringAnimation);
        r.Field("afterAnimation", &LevelPart::afterAnimation);
        r.Field("movementDuration", &LevelPart::movementDuration);
        r.Field("movementEase", &LevelPart::movementEase);
        r.Method("Unlock", &LevelPart::Unlock);
        r.Method("DisableBlockWalls", &LevelPart::DisableBlockWalls);
    }

    void Start() override { Initialize(); }
    void OnDestroy() override { slide_.Kill(); }

    void Unlock();
    void DisableBlockWalls();
    bool unlocked() const { return state_ && state_->Unlocked; }
    bool sliding() const { return slide_.IsActive(); }

    LevelPartState Serialize() override;
    void Deserialize(const LevelPartState& state) override;

    // Where the part starts its slide, from its place.
    engine::Vector3 offset{0, 0, 0};
    std::vector<engine::Ref<engine::GameObject>> blockWalls;
    std::vector<engine::Ref<engine::GameObject>> disableIfUnlocked;
    std::vector<engine::Ref<engine::GameObject>> enableIfUnlocked;
    std::vector<engine::Ref<engine::GameObject>> disableDuringAnimation;
    engine::EditorEvent afterAnimation;
    float movementDuration = 1;
    engine::Ease movementEase = engine::Ease::InExpo;

private:
    // Once: the look of its saved state, without a slide.
    void Initialize();

    std::unique_ptr<LevelPartState> state_;
    bool initialized_ = false;
    engine::Vector3 initialPosition_{0, 0, 0};
    engine::Tween slide_;
};

}  // namespace game
