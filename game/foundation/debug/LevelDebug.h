#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"

namespace game {

// Ends the level on a developer's press, the way play would: every ending goes through the
// level-ending chain too. The buttons are optional; content may call the operations instead.
class LevelDebug : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("failButton", &LevelDebug::failButton)
            .Field("restartButton", &LevelDebug::restartButton)
            .Field("completeButton", &LevelDebug::completeButton)
            .Method("Complete", &LevelDebug::Complete)
            .Method("Fail", &LevelDebug::Fail)
            .Method("Restart", &LevelDebug::Restart);
        r.Inject(&LevelDebug::signalBus_);
    }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }
    void Complete();
    void Fail();
    void Restart();

    engine::Ref<engine::Button> failButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> completeButton;

private:
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections connections_;
};

// Moves straight on to the next level.
class MoveToNextLevelButton : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&MoveToNextLevelButton::signalBus_);
    }

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections connections_;
};

}  // namespace game
