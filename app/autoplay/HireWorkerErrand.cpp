/*
 * Finds the cafe worker's hire zone once it is active and the builder can pay, and returns a point
 * well inside it. Two further checks tell a caller which buying zones belong to workers and which
 * product pads a worker stocks. Nothing is remembered between calls: the target ends as soon as
 * the zone is inactive or can no longer be paid for.
 */
#include "app/autoplay/HireWorkerErrand.h"

#include "app/autoplay/BuyErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/activities/workers/CarryWorkers.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/residents/bots/BotLeveling.h"
#include "game/residents/bots/BotStateMachine.h"
#include "game/unit/movement/Unit.h"

#include <algorithm>

namespace storeyline {

namespace {
// The drinks state is looked for among inactive children as well, because it need not be running
// and the bot itself may still be hidden before the hire. A slot without a bot is no cafe worker.
bool IsCafeWorker(const game::BotSaveable& slot) {
    const game::Bot* bot = slot.bot.Get();
    return bot && bot->gameObject().GetComponentInChildren<game::Cafe::MakeDrinks>(true);
}
}  // namespace

std::optional<ErrandTarget> HireWorkerErrand::Next(engine::World& world, const engine::Vector3& builder) {
    (void)builder;
    for (auto* slot : world.FindObjectsOfType<game::BotSaveable>()) {
        auto* hire = slot->keyBuyZone.Get();
        game::BuyingZone* zone = hire ? hire->BuyZone.Get() : nullptr;
        if (!zone || !IsCafeWorker(*slot) || !zone->gameObject().activeInHierarchy()) continue;
        if (!CanPayFor(*zone)) continue;
        return ErrandTarget{zone->transform().position(), 0.4f};
    }
    return std::nullopt;
}

// Inactive levelings are searched too, so a zone is recognised before its worker is out. A match
// is the very same zone object, either the first hire or one of the later key zones.
bool IsWorkerZone(engine::World& world, const game::BuyingZone& zone) {
    for (auto* leveling : world.FindObjectsOfType<game::BotLeveling>(true)) {
        if (auto* hire = leveling->initialKeyBuyZone.Get(); hire && hire->BuyZone.Get() == &zone) return true;
        for (auto& pair : leveling->KeysBuyZones())
            if (pair && pair->BuyZone.Get() == &zone) return true;
    }
    return false;
}

bool ServedByHiredWorker(engine::World& world, const game::ProductStack& pad) {
    // Two kinds of worker can stock a pad: one that serves drinks to a single bar stack, and one
    // that gives out barbecue products to several stacks. A pad named by a worker that is not out
    // yet does not count, and the search goes on.
    for (auto* serve : world.FindObjectsOfType<game::Cafe::ServeDrinks>(true)) {
        if (serve->barStack.Get() != &pad) continue;
        // The state's own object is on only while it runs; the worker is out once its machine is.
        if (auto* machine = serve->gameObject().GetComponentInParent<game::BotStateMachine>(true))
            if (machine->gameObject().activeInHierarchy()) return true;
    }
    for (auto* give : world.FindObjectsOfType<game::Barbecue::GiveProduct>(true))
        for (auto& stack : give->barbecueStacks)
            if (stack.Get() == &pad)
                if (auto* machine = give->gameObject().GetComponentInParent<game::BotStateMachine>(true))
                    if (machine->gameObject().activeInHierarchy()) return true;
    return false;
}

}  // namespace storeyline
