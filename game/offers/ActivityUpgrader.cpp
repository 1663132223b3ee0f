/*
 * Carries out an upgrade in one synchronous pass: product data first, then the start of the visual
 * swap, the counters, the bots' holders and finally OnUpgrade. References that no longer resolve
 * are skipped. The swap runs on in tweens, so a listener of OnUpgrade cannot count on the new
 * objects being shown yet.
 */
#include "game/offers/ActivityUpgrader.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/residents/activity/FoodEstablishmentActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game {

static const engine::ComponentRegistration<ActivityUpgrader> STOREYLINE_UNIQUE_NAME(registration)("ActivityUpgrader");

void ActivityUpgrader::Upgrade() {
    if (auto* station = productionStation.Get()) station->productType = upgradeProductType;
    for (auto& s : productStacks)
        if (auto* stack = s.Get()) {
            stack->productType = upgradeProductType;
            stack->product = upgradeProductPrefab;
        }
    SwapVisuals();
    for (auto& a : activities)
        if (auto* counter = a.Get()) counter->IsUpgrade = true;
    for (auto& h : botsStackHolder)
        if (auto* holder = h.Get()) holder->DecreaseAll();
    OnUpgrade.Invoke();
}

void ActivityUpgrader::SwapVisuals() {
    for (auto& o : defaultObjects) {
        engine::Ref<engine::GameObject> old = o;
        if (!old) continue;
        // The reference is tested again when the shrink ends, as the object may have been
        // destroyed meanwhile.
        tweens_.Add(engine::Tweens::Scale(old->transform(), 0.0f, itemsScaleTime).OnComplete([old] {
            if (old) old->SetActive(false);
        }));
    }
    // With itemsScaleTime at 0.3, the old objects shrink until 0.3 s and the new ones grow from
    // then until 0.6 s.
    std::vector<engine::Ref<engine::GameObject>> shown = upgradeObjects;
    tweens_.Add(engine::Tweens::DelayedCall(
        itemsScaleTime,
        [this, shown] {
            for (auto& o : shown) {
                if (!o) continue;
                // Scaled to zero before activation, so the object does not appear at full size for
                // a moment.
                o->transform().SetLocalScale({0, 0, 0});
                o->SetActive(true);
                tweens_.Add(engine::Tweens::Scale(o->transform(), 1.0f, itemsScaleTime));
            }
        },
        false, engine::TweenTarget(*this)));
}

}  // namespace game
