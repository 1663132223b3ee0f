/*
 * Shows a unit's digging tool for a short while after each dug piece. Awake indexes the Animations
 * records by dig kind and subscribes to the shovel's OnDig. Each event then picks the matching
 * record, shows it and restarts a countdown that FixedUpdate runs down before putting the record
 * away.
 */
#include "game/abilities/building/UnitDigShovelAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "game/abilities/building/UnitDigShovel.h"

namespace game {

static const engine::ComponentRegistration<UnitDigShovelAnimation> STOREYLINE_UNIQUE_NAME(registration)("UnitDigShovelAnimation");

void UnitDigShovelAnimation::Awake() {
    if (!unitDigShovel) unitDigShovel = gameObject().GetComponent<UnitDigShovel>();
    byType_.clear();
    // The first record wins when two share a kind, since emplace keeps the existing entry. The map
    // points into Animations, so that vector must not grow or be replaced after Awake.
    for (auto& record : Animations) byType_.emplace(record.DigType, &record);
    auto ground = byType_.find(DigType::Ground);
    current_ = ground == byType_.end() ? nullptr : ground->second;
    if (UnitDigShovel* shovel = unitDigShovel.Get())
        connection_ = shovel->OnDig.Subscribe([this](game::DigType type) { OnDig(type); });
}

void UnitDigShovelAnimation::OnDig(game::DigType type) {
    auto it = byType_.find(type);
    if (it == byType_.end()) {
        // A unit without a tool for this kind still digs it; it only plays nothing.
        if (warned_.insert(type).second)
            engine::Log::Warning("UnitDigShovelAnimation on '{0}': no animation for the dig type {1}",
                                 gameObject().name(), engine::EnumToString(type));
        return;
    }
    current_ = it->second;
    Show(*current_, true);
    digging = true;
    time = digTime;
}

void UnitDigShovelAnimation::FixedUpdate() {
    time -= gameObject().world().fixedDeltaTime();
    // The countdown keeps falling below zero while idle; the digging flag makes the tool go away
    // once per dig.
    if (time < 0 && digging) {
        if (current_) Show(*current_, false);
        digging = false;
    }
}

void UnitDigShovelAnimation::Show(const DigAnimationType& record, bool shown) {
    // A layer outside the animator's range is skipped, yet the tool object is still switched.
    if (engine::Animator* a = animator.Get())
        if (record.AnimatorLayer >= 0 && record.AnimatorLayer < a->layerCount())
            a->SetLayerWeight(record.AnimatorLayer, shown ? 1.0f : 0.0f);
    if (record.Shovel) record.Shovel->SetActive(shown);
}

}  // namespace game
