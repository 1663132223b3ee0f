#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

// The offers of a choice window side by side in equal columns across their parent, in list order.
template <class V>
void LayOutInColumns(const std::vector<engine::Ref<V>>& views) {
    const float count = static_cast<float>(views.size());
    const float gap = 0.03f;
    for (size_t i = 0; i < views.size(); ++i) {
        auto* rect = views[i] ? views[i]->gameObject().template GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        rect->anchorMin = {static_cast<float>(i) / count + gap / 2, 0};
        rect->anchorMax = {static_cast<float>(i + 1) / count - gap / 2, 1};
        rect->sizeDelta = {0, 0};
        rect->SetAnchoredPosition({0, 0});
    }
}

// Destroys the views, the last made first, and forgets them.
template <class V>
void DestroyViews(std::vector<engine::Ref<V>>& views) {
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if (auto* view = it->Get()) engine::Destroy(&view->gameObject());
    views.clear();
}

}  // namespace game
