/*
 * Redraws the sign once on waking and again after each change of the pile, skipping whichever
 * widgets are not assigned.
 */
#include "game/economy/piles/CollectablesPaletteView.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/tools/IntExtensions.h"

namespace game {

static const engine::ComponentRegistration<CollectablesPaletteView> STOREYLINE_UNIQUE_NAME(registration)("CollectablesPaletteView");

void CollectablesPaletteView::Awake() {
    if (auto* p = palette.Get()) updated_ = p->Updated.Subscribe([this] { Refresh(); });
    Refresh();
}

void CollectablesPaletteView::Refresh() {
    auto* p = palette.Get();
    if (!p) return;
    const int sum = p->Sum();
    if (auto* t = text.Get()) t->SetText("<sprite name=\"money\">" + IntExtensions::ToStringPostfix(sum));
    // With maxSum 100 a sum of 100 shows the badge and 99 hides it.
    if (auto* full = fullText.Get()) full->SetActive(sum >= p->maxSum);
    // Turns off the canvas and not the game object, and goes by the bundles, not by the sum.
    if (auto* c = canvas.Get()) c->SetEnabled(!p->Collectables().empty());
}

}  // namespace game
