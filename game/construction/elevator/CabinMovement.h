#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/construction/elevator/LevelPosition.h"

#include <functional>

namespace game {

struct ElevatorSettings;

// A cabin of the shaft: it slides straight up or down to a level's floor, or to its top, in a fixed
// half second whatever the distance, keeping its place across the shaft. The shipped elevator's cap
// rides it to the top of each new level.
class CabinMovement : public engine::Component {
public:
    static constexpr float Duration = 0.5f;

    // A new move replaces one under way; the callback runs once the cabin stands at the target.
    void Move(engine::Vector3 target, LevelPosition levelPosition, float levelHeight, std::function<void()> onComplete);

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&CabinMovement::Settings);
    }

    ElevatorSettings* Settings = nullptr;

private:
    engine::Routine Slide(engine::Vector3 target, std::function<void()> onComplete);

    engine::RoutineHandle routine_;
};

}  // namespace game
