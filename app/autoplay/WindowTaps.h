#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

#include <optional>

// What the autoplay's window visits share: finding an open window and where to tap its parts.
namespace storeyline::windowtaps {

// Frames a tap may take to open or close a window before a visit gives up with an error.
constexpr long kPatienceFrames = 300;

// The first W that is open and not closing.
template <class W>
W* Open(engine::World& world) {
    for (auto* w : world.FindObjectsOfType<W>())
        if (!w->IsClosing()) return w;
    return nullptr;
}

// The screen centre of an object shown on the canvas; nothing when it is hidden or not a canvas rect.
inline std::optional<engine::Vector2> CentreOf(engine::GameObject* object) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !object->activeInHierarchy()) return std::nullopt;
    return rect->screenRect().center();
}

// The same for a window's child by name.
inline std::optional<engine::Vector2> CentreOf(engine::GameObject& window, const char* child) {
    auto* t = window.transform().Find(child);
    return CentreOf(t ? &t->gameObject() : nullptr);
}

}  // namespace storeyline::windowtaps
