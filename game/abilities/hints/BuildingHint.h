/*
 * Ties a hint to the stage signals on the bus: they switch it on and off, and while it is on it
 * keeps one section's object as the target to point at.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/abilities/hints/HintArrowView.h"

namespace engine::di {
class SignalBus;
}

namespace game {

class Stage;
struct HintableStageActivated;

// Points at the nearest unfinished section of the stage that asked to be hinted.
class BuildingHint : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    bool Enabled() const { return enabled; }
    engine::GameObject* Target() const { return target.Get(); }

    engine::Ref<HintArrowView> arrowView;
    // The arrow shows from this distance on: at 1.5, a section exactly 1.5 away still shows it and
    // one at 1.4 hides it.
    float triggerDistance = 1.5f;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BuildingHint::SignalBus)
            .Field("arrowView", &BuildingHint::arrowView)
            .Field("triggerDistance", &BuildingHint::triggerDistance);
    }

    engine::di::SignalBus* SignalBus = nullptr;

private:
    void OnStageActivated(const HintableStageActivated& activated);
    void OnStageDeactivated();
    void SearchTarget();
    void Disable();

    bool enabled = false;
    engine::Ref<engine::GameObject> target;
    // Stays set after Disable(), which clears only enabled and target.
    engine::Ref<Stage> stage;
    engine::Connection activated_, deactivated_, sectionComplete_;
};

}  // namespace game
