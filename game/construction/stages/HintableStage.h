#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::di {
class SignalBus;
}

namespace game {

class Stage;

// Tells the arrow hint when the stage on its object opens and when it no longer needs pointing at.
class HintableStage : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&HintableStage::SignalBus_).Field("stage", &HintableStage::stage);
    }

    // Without a stage set, the one on this object.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ref<Stage> stage;

private:
    void FireActivated();
    void FireDeactivated();

    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connections connections_;
};

}  // namespace game
