#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/residents/bots/BotMovementControl.h"

#include <memory>

namespace game {

// Where a state last sent its bot. Sending it to that point again while it walks there, or stands
// there, keeps the walk and its arrival rather than starting over, so a state may repeat its choice
// each pass and still see the arrival.
class WorkerWalk {
public:
    void Reset() { has_ = false; }
    void To(BotMovementControl* control, const engine::Vector3& point) {
        if (!control) return;
        if (has_ && glm::distance(target_, point) < kSamePoint && (control->HasDestination || control->ReachedDestination))
            return;
        has_ = control->SetDestination(point);
        target_ = point;
    }
    void To(BotMovementControl* control, const engine::Transform* target) {
        if (target) To(control, target->position());
    }

private:
    static constexpr float kSamePoint = 0.01f;
    engine::Vector3 target_{0, 0, 0};
    bool has_ = false;
};

// One entry into a state, as its routines see it: a routine that has switched the machine (or whose
// state was left, or left and entered anew, meanwhile) reads it as over and does nothing more, even in
// the step that runs on after the switch.
class StateEntry {
public:
    using Token = std::shared_ptr<const bool>;
    Token Begin() {
        End();
        alive_ = std::make_shared<bool>(true);
        return alive_;
    }
    void End() {
        if (alive_) *alive_ = false;
        alive_.reset();
    }
    static bool Over(const Token& token) { return !token || !*token; }

private:
    std::shared_ptr<bool> alive_;
};

}  // namespace game
