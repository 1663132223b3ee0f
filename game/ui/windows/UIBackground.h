#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"
#include "game/ui/windows/UIElement.h"

#include <functional>

namespace game {

// The dimming layer behind a window. Only its first click counts, so a double tap cannot close the
// window behind the one it closed.
class UIBackground : public UIElement {
public:
    std::function<void()> ClickAction;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;

    void Awake() override;
    void Click();
    bool clicked() const { return clicked_; }

private:
    bool clicked_ = false;
    engine::Connection click_;
};

}  // namespace game
