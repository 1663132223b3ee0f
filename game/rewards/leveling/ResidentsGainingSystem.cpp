/*
 * Credits keys for residents moving in. A completed floor supplies its design's keys reward as the
 * count, and the debug signal brings its own; Gain hands either to the animation and puts the keys
 * in the wallet from its callback. The credit therefore follows the last icon's arrival, or comes
 * at once when there is no counter to fly to.
 */
#include "game/rewards/leveling/ResidentsGainingSystem.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/rewards/leveling/ResidentsGainingAnimation.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"

namespace game {

namespace {
// The keys reward of the design chosen for the floor; 0 when the floor has no base or no choice.
int KeysRewardOf(const BuildingLevel* level) {
    // Each link may be null, and a break anywhere in the chain gives 0, which Gain shows but does
    // not credit.
    const BuildingLevelBase* base = level ? level->Base.Get() : nullptr;
    const BuildingLevelDesignSelection* selection = base ? base->DesignSelection.Get() : nullptr;
    return selection && selection->SelectedDesign ? selection->SelectedDesign->KeysReward : 0;
}
}  // namespace

ResidentsGainingSystem::ResidentsGainingSystem(engine::di::Container& c)
    : ResidentsGainingSystem(c.Resolve<engine::di::SignalBus>(), c.Resolve<IInGameCurrencyWallet<KeysCurrency>>(),
                             c.Resolve<ResidentsGainingAnimation>()) {}

void ResidentsGainingSystem::Initialize() {
    connections_.push_back(bus_.Subscribe<GainResident_DEBUG>([this](const GainResident_DEBUG& s) { Gain(s.Count); }));
    connections_.push_back(bus_.Subscribe<BuildingLevelCompleted>(
        [this](const BuildingLevelCompleted& s) { Gain(KeysRewardOf(s.BuildingLevel)); }));
}

void ResidentsGainingSystem::Gain(int count) {
    if (count <= 0) {
        // Nothing to credit; the count still shows.
        animation_.ResidentsGaining(count, {});
        return;
    }
    // The callback captures the wallet and not this, so it does not depend on the system still
    // existing when the icons land. The wallet itself must outlive the flight.
    auto& keys = keys_;
    animation_.ResidentsGaining(count, [&keys, count] { keys.Put(count); });
}

}  // namespace game
