/*
 * Binds the savers of player leveling, permanent boosters and level state, and adds a converter
 * for older saves. The converter depends on install order: the bindings are looked up at this
 * moment, so wallets bound later do not count.
 */
#include "game/modules/SaversInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/economy/boosters/PermanentBoostersBindings.h"
#include "game/rewards/leveling/PlayerLevelingBindings.h"
#include "game/economy/wallets/DropOlderSavesAndWalletsConverter.h"
#include "game/foundation/levelstate/LevelStateSaver.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/foundation/save/SaveConverter.h"
#include "game/foundation/save/Serialization.h"

namespace game {

static const ModuleRegistration<SaversInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Savers, "SaversInstaller");

void SaversInstaller::InstallBindings() {
    auto& c = container();
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<LevelSaveableUpdated>();
    bus.DeclareSignal<InitializedBuildingLevelFromSave>();
    // Only the saving side of leveling and boosters is bound here; SystemsInstaller binds the
    // systems themselves.
    BindPlayerLevelingSaver(c);
    BindPermanentBoostersSaver(c);
    c.BindInterfacesAndSelfTo<LevelStateSaver>().AsSingle();

    // The wallets this converter resets are bound by modules that install before this one, if at all.
    if (c.HasBinding<IInGameCurrencyWallet<MoneyCurrency>>() && c.HasBinding<IInGameCurrencyWallet<KeysCurrency>>() &&
        c.HasBinding<IInGameCurrencyWallet<GemsCurrency>>() && c.HasBinding<ISaveConverter>()) {
        // Reached only when all three wallets and the save converter are bound. One missing
        // binding is enough to take the other branch, which adds no converter and lets the
        // installation go on.
        c.Resolve<ISaveConverter>().AddConverter(
            std::make_shared<DropOlderSavesAndWalletsConverter>(Serialization::CurrentVersion(), c));
    } else {
        engine::Log::Warning("SaversInstaller: no wallets are bound; older saves are dropped without resetting them");
    }
}

}  // namespace game
