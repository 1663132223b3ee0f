#pragma once

#include "game/activities/common/ActivityPoolable.h"
#include "game/activities/golf/IVacuumCleanable.h"
#include "game/economy/drops/IDropSource.h"

namespace engine::di {
class Container;
class SignalBus;
}

namespace game {

// A pooled golf ball: hit from a tee, it lands on the field, where a nozzle may suck it in; the ball
// pays when it arrives and goes back to the pool. It keeps its flags between lives, so whoever takes
// it from the pool sets the ones it relies on.
class GolfBall : public ActivityPoolable, public IVacuumCleanable, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        ActivityPoolable::Reflect(r);
        r.Inject(&GolfBall::container_);
        r.Field("dropDisabled", &GolfBall::dropDisabled);
    }

    // Pools made without the signal bus (tool and test scenes) get balls that pay nothing.
    void Awake() override;
    engine::Transform& Transform() const override;
    bool ReadyToBeVacuumed() const override { return readyToBeVacuumed; }
    bool Vacuuming() const override { return vacuuming; }
    void CleaningStarted() override;
    void CleaningInterrupted() override;
    void CleaningEnded() override;
    engine::RoutineHandle Movement() const override { return movement; }
    void SetMovement(engine::RoutineHandle m) override { movement = std::move(m); }
    engine::Event<IVacuumCleanable&>& OnCleaningStarted() override { return onCleaningStarted; }

    EDropSource Type() const override { return EDropSource::GolfBall; }
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    void SetReadyToBeVacuumed(bool ready) { readyToBeVacuumed = ready; }
    // A ball put in a bank is neither on a field nor on its way to a nozzle, whatever its last life was.
    void ClearVacuumState() {
        readyToBeVacuumed = false;
        vacuuming = false;
    }

    bool dropDisabled = false;

private:
    engine::di::Container* container_ = nullptr;
    engine::di::SignalBus* signalBus_ = nullptr;
    bool readyToBeVacuumed = false;
    bool vacuuming = false;
    engine::RoutineHandle movement;
    engine::Event<IVacuumCleanable&> onCleaningStarted;
};

}  // namespace game
