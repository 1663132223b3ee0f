#pragma once

namespace engine::di {
class SignalBus;
}

namespace game {

class Stage;

// A building's stage was completed by its builders.
struct StageCompleted {
    explicit StageCompleted(game::Stage* stage) : Stage(stage) {}
    game::Stage* const Stage;
};

// A stage with an arrow hint opened; the hint arrow points at its sections.
struct HintableStageActivated {
    explicit HintableStageActivated(game::Stage* stage) : Stage(stage) {}
    game::Stage* const Stage;
};

// The hinted stage is done or hidden again.
struct HintableStageDeactivated {};

void DeclareStageSignals(engine::di::SignalBus& bus);

}  // namespace game
