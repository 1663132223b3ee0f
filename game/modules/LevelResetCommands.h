#pragma once

#include "engine/core/Event.h"
#include "engine/di/Container.h"
#include "engine/di/Lifecycle.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/commands/Command.h"
#include "game/foundation/values/StoredValue.h"

#include <optional>
#include <vector>

namespace game {

class IUniversalPool;

// Every level starts with no keys.
class ResetKeysCommand : public LockableCommand {
public:
    static constexpr int LevelStartKeys = 0;
    void Execute() override { KeysWallet->Set(LevelStartKeys); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ResetKeysCommand::KeysWallet);
    }

    IInGameCurrencyWallet<KeysCurrency>* KeysWallet = nullptr;
};

// Every level starts with the same money, whatever the last one left.
class ResetMoneyCommand : public LockableCommand {
public:
    static constexpr int LevelStartMoney = 500;
    void Execute() override { MoneyWallet->Set(LevelStartMoney); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ResetMoneyCommand::MoneyWallet);
    }

    IInGameCurrencyWallet<MoneyCurrency>* MoneyWallet = nullptr;
};

class ILevelProvider;

// Which level the money and keys wallets were reset for, in "local:WalletsLevel" beside the balances,
// so both reach the preference file together. The level number is advanced and saved when a level
// completes, the wallets are reset only when the player goes on; a game closed in between starts the
// next level here, with the wallets it resets. A level resumed mid-play finds its own number and keeps
// its money. Without a number yet (a first start, or data of an older version) the wallets are taken as
// they are.
class LevelWallets : public engine::di::IInitializable {
public:
    static constexpr int NoLevel = 0;

    explicit LevelWallets(engine::di::Container& container) : container_(container) {}
    void Initialize() override;
    int WalletsLevel() const { return level_ ? level_->Value() : NoLevel; }

private:
    void LevelReady();
    void Reset();

    engine::di::Container& container_;
    std::optional<StoredValue<int>> level_;
    engine::Connections connections_;
};

// The pool families in their binding order: particles, pick-ups, activities, emotions.
class PoolsCommand : public LockableCommand {
public:
    explicit PoolsCommand(engine::di::Container& container);

protected:
    std::vector<IUniversalPool*> pools_;
};

class ClearPoolsCommand : public PoolsCommand {
public:
    using PoolsCommand::PoolsCommand;
    void Execute() override;
};

class RefillPoolsCommand : public PoolsCommand {
public:
    using PoolsCommand::PoolsCommand;
    void Execute() override;
};

}  // namespace game
