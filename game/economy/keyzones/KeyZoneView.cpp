/*
 * Keeps a gate's sign in step with its KeysZone: Start finds the zone, subscribes to its updates
 * and draws once, and each later update redraws through Refresh.
 */
#include "game/economy/keyzones/KeyZoneView.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/economy/keyzones/KeysZone.h"
#include "game/foundation/tools/IntExtensions.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<KeyZoneView> STOREYLINE_UNIQUE_NAME(registration)("KeyZoneView");

void KeyZoneView::Start() {
    if (!keysZone) keysZone = gameObject().GetComponentInParent<KeysZone>(true);
    if (auto* zone = keysZone.Get()) updated_ = zone->OnUpdated.Subscribe([this] { Refresh(); });
    // Drawn once by hand, since the zone may have sent its update before this subscription
    // existed.
    Refresh();
}

void KeyZoneView::Refresh() {
    KeysZone* zone = keysZone.Get();
    if (!zone) return;
    if (zone->Unlocked) {
        // Nothing here shows the sign again.
        gameObject().SetActive(false);
        return;
    }
    // A free gate reads full rather than dividing by zero.
    const float share = zone->Price() > 0 ? static_cast<float>(zone->Current()) / static_cast<float>(zone->Price()) : 1.0f;
    // 3 keys of 12 fill 0.25; 7 keys of 5 would give 1.4 and are held at 1.
    if (auto* fill = image.Get()) fill->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
    if (auto* label = text.Get()) label->SetText(IntExtensions::ToStringPostfix(zone->Price()));
}

}  // namespace game
