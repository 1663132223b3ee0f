#include "game/construction/design/PassiveIncome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/design/DesignSelection.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/timers/Timer.h"
#include "game/foundation/timers/Timers.h"

namespace game {

static const engine::ComponentRegistration<DesignablePassiveIncome> designable("DesignablePassiveIncome");

void PassiveIncome::OnDestroy() {
    if (timer) timer->Cancel();
}

bool PassiveIncome::Running() const { return timer && !timer->Done(); }

void PassiveIncome::StartTimer(float seconds) {
    if (timer) timer->Cancel();
    timer = Timers::Timer(
        seconds, [this] { AccrueProfit(); }, [this](float) { OnUpdated.Invoke(timer ? timer->TimeLeft : 0.0f); },
        true, false, this);
}

void PassiveIncome::StartTutorialTimer(float seconds) {
    if (timer) timer->Cancel();
    timer = Timers::Timer(
        seconds,
        [this] {
            AccrueProfit();
            StartTimer(cooldown);
        },
        [this](float) { OnUpdated.Invoke(timer ? timer->TimeLeft : 0.0f); }, false, false, this);
}

void PassiveIncome::AccrueProfit() {
    // Truncated toward zero; a divider of 0 pays nothing rather than dividing by it.
    const int income = divider == 0 ? 0 : CalculateIncome() / divider;
    if (auto* pile = Palette()) pile->TryPutCollectable(income);
}

void DesignablePassiveIncome::OnDestroy() {
    updated_.Disconnect();
    PassiveIncome::OnDestroy();
}

bool DesignablePassiveIncome::AnyChosen() const {
    auto* r = registry.Get();
    if (!r) return false;
    for (auto& selection : r->DesignSelections)
        if (selection && selection->SelectedDesignVariant) return true;
    return false;
}

void DesignablePassiveIncome::Initialize() {
    if (!registry) {
        auto* host = LevelParent ? LevelParent->Instance() : nullptr;
        auto* area = host ? host->Level() : nullptr;
        if (area) registry = engine::Ref<DesignSelectionRegistry>(area->gameObject().GetComponent<DesignSelectionRegistry>());
    }
    auto* r = registry.Get();
    if (!r) return;
    if (AnyChosen()) {
        StartTimer(cooldown);
        return;
    }
    // Spots restored before the registry started are only counted once it has; ask again then, and on
    // every choice until one is made.
    updated_ = r->Updated.Subscribe([this] {
        if (!AnyChosen()) return;
        updated_.Disconnect();
        StartTimer(cooldown);
    });
}

int DesignablePassiveIncome::CalculateIncome() const {
    int sum = 0;
    if (auto* r = registry.Get())
        for (auto& selection : r->DesignSelections)
            if (selection)
                if (auto* variant = selection->SelectedDesignVariant.Get()) sum += variant->MoneyReward;
    return sum;
}

}  // namespace game
