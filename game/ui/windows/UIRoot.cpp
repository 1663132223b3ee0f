/*
 * Resolves the transforms windows are opened under and sets the root up by its type.
 */
#include "game/ui/windows/UIRoot.h"

#include "engine/camera/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/World.h"

namespace game {

using namespace engine;

static const ComponentRegistration<UIRoot> STOREYLINE_UNIQUE_NAME(registration)("UIRoot");

Transform& UIRoot::WindowsParent() const {
    return windowsParent ? windowsParent->transform() : transform();
}

// Falls back in two steps: the pop-up parent, then the windows parent, then the root's own
// transform.
Transform& UIRoot::PopUpsParent() const {
    return popUpsParent ? popUpsParent->transform() : WindowsParent();
}

void UIRoot::Awake() {
    // Only a Global root without a parent is marked to survive scene loads; a nested one shares
    // its parent's lifetime.
    if (type == UIRootType::Global && transform().parent() == nullptr) gameObject().world().DontDestroyOnLoad(gameObject());
    if (type == UIRootType::Camera) {
        auto* canvas = gameObject().GetComponent<Canvas>();
        if (canvas && !canvas->worldCamera) canvas->worldCamera = Ref<Camera>(Camera::main());
    }
}

}  // namespace game
