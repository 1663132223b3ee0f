/*
 * Declares a component that holds the log flags, all off by default, and its subscriptions. Start
 * connects them to the injected provider, so injection must come first.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Event.h"
#include "game/input/IInputProvider.h"

namespace game {

// Writes the provider's events to the log when the debug options ask for them.
class InputLogger : public engine::Component {
public:
    bool logTap = false;
    bool logPointer = false;
    // Has an effect only together with logPointer.
    bool logPointerMove = false;
    bool logDrag = false;
    // Has an effect only together with logDrag.
    bool logDragMove = false;

    void Start() override;
    // The handlers capture this, so they must be dropped before the component goes.
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("logTap", &InputLogger::logTap);
        r.Field("logPointer", &InputLogger::logPointer);
        r.Field("logPointerMove", &InputLogger::logPointerMove);
        r.Field("logDrag", &InputLogger::logDrag);
        r.Field("logDragMove", &InputLogger::logDragMove);
        r.Inject(&InputLogger::InputProvider_);
    }

private:
    IInputProvider* InputProvider_ = nullptr;
    engine::Connections connections_;
};

}  // namespace game
