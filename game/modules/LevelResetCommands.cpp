#include "game/modules/LevelResetCommands.h"

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/pools/UniversalPool.h"

namespace game {

void LevelWallets::Initialize() {
    level_.emplace("WalletsLevel", NoLevel);
    auto& bus = container_.Resolve<engine::di::SignalBus>();
    // The reset of a level end or restart marks the wallets as the reached level's.
    connections_ += bus.Subscribe<ResetLevelRelated>([this] {
        if (auto* levels = container_.TryResolve<ILevelProvider>()) level_->SetValue(levels->ReachedLevelNumber());
    });
    // Before any object of the new level starts: a keys gate must not open on the last level's keys.
    connections_ += bus.Subscribe<LevelReadyToStart>([this] { LevelReady(); });
}

void LevelWallets::LevelReady() {
    auto* levels = container_.TryResolve<ILevelProvider>();
    if (!levels) return;
    const int level = levels->CurrentLevelNumber();
    const int walletsLevel = level_->Value();
    if (walletsLevel != NoLevel && walletsLevel != level) {
        engine::Log::Info("Level {} starts with the wallets reset (they were level {}'s)", level, walletsLevel);
        Reset();
    }
    level_->SetValue(level);
}

void LevelWallets::Reset() {
    if (auto* keys = container_.TryResolve<IInGameCurrencyWallet<KeysCurrency>>())
        keys->Set(ResetKeysCommand::LevelStartKeys);
    if (auto* money = container_.TryResolve<IInGameCurrencyWallet<MoneyCurrency>>())
        money->Set(ResetMoneyCommand::LevelStartMoney);
}

PoolsCommand::PoolsCommand(engine::di::Container& container) : pools_(container.ResolveAll<IUniversalPool>()) {}

void ClearPoolsCommand::Execute() {
    for (auto* pool : pools_) pool->ClearAll();
}

void RefillPoolsCommand::Execute() {
    for (auto* pool : pools_) pool->RefillAll();
}

}  // namespace game
