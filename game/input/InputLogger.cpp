/*
 * Subscribes to the input provider's events at start and writes those whose flags are set to the
 * log. The flags are read at each event, not at subscription, so a debug toggle takes effect at
 * once.
 */
#include "game/input/InputLogger.h"

#include "engine/core/Log.h"

namespace game {

static const engine::ComponentRegistration<InputLogger> STOREYLINE_UNIQUE_NAME(registration)("InputLogger");

void InputLogger::Start() {
    // Without an injected provider there is nothing to listen to, and the component stays silent.
    if (!InputProvider_) return;
    auto& p = *InputProvider_;
    connections_ += p.OnTap().Subscribe([this](engine::Vector2 v) {
        if (logTap) engine::Log::Info("<color=green>Input:</color> Tap at position: {0}", VectorText(v));
    });
    connections_ += p.OnPointerDown().Subscribe([this](engine::Vector2 v) {
        if (logPointer) engine::Log::Info("<color=green>Input:</color> Pointer down at position: {0}", VectorText(v));
    });
    connections_ += p.OnPointerMove().Subscribe([this](engine::Vector2 v) {
        // Moves can flood the log, so they need a second flag: with logPointer on and
        // logPointerMove off, only downs and ups are written.
        if (logPointer && logPointerMove)
            engine::Log::Info("<color=green>Input:</color> Pointer move at position: {0}", VectorText(v));
    });
    connections_ += p.OnPointerUp().Subscribe([this](engine::Vector2 v) {
        if (logPointer) engine::Log::Info("<color=green>Input:</color> Pointer up at position: {0}", VectorText(v));
    });
    connections_ += p.OnDragStart().Subscribe([this](const Drag& d) {
        // The record is formatted inside the check, so no text is built while the flag is off.
        if (logDrag) engine::Log::Info("<color=green>Input:</color> Drag start event, info: {0}", d.ToString());
    });
    connections_ += p.OnDrag().Subscribe([this](const Drag& d) {
        if (logDrag && logDragMove) engine::Log::Info("<color=green>Input:</color> Drag event, info: {0}", d.ToString());
    });
    connections_ += p.OnDragEnd().Subscribe([this](const Drag& d) {
        if (logDrag) engine::Log::Info("<color=green>Input:</color> Drag end event, info: {0}", d.ToString());
    });
}

}  // namespace game
