#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"

namespace game {

// A button wired up in content: Tap raises OnPress.
class EditorButton : public engine::Component {
public:
    engine::EditorEvent OnPress;
    void Tap() { OnPress.Invoke(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("OnPress", &EditorButton::OnPress);
        r.Method("Tap", &EditorButton::Tap);
    }
};

}  // namespace game
