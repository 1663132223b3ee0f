#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

// Lays a window's offer views side by side in equal columns across their parent, in list order.
template <class V>
void LayOutInColumns(const std::vector<engine::Ref<V>>& views, float gap = 0.03f) {
    const float count = static_cast<float>(views.size());
    for (size_t i = 0; i < views.size(); ++i) {
        auto* rect = views[i] ? views[i]->gameObject().template GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        rect->anchorMin = {static_cast<float>(i) / count + gap / 2, 0};
        rect->anchorMax = {static_cast<float>(i + 1) / count - gap / 2, 1};
        rect->sizeDelta = {0, 0};
        rect->SetAnchoredPosition({0, 0});
    }
}

}  // namespace game
