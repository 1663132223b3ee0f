/*
 * Turns clicks on the background's button into at most one call of ClickAction.
 */
#include "game/ui/windows/UIBackground.h"

#include "engine/core/GameObject.h"

namespace game {

using namespace engine;

static const ComponentRegistration<UIBackground> STOREYLINE_UNIQUE_NAME(registration)("UIBackground");

void UIBackground::Awake() {
    button = Ref<Button>(gameObject().GetComponent<Button>());
    image = Ref<Image>(gameObject().GetComponent<Image>());
    if (auto* b = button.Get()) click_ = b->onClick.Subscribe([this] { Click(); });
}

void UIBackground::Click() {
    if (clicked_) return;
    // Set before the call, so a click arriving while ClickAction runs is ignored too.
    clicked_ = true;
    if (ClickAction) ClickAction();
}

}  // namespace game
