#pragma once

#include "engine/di/Container.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/commands/Command.h"

#include <vector>

namespace game {

class IUniversalPool;

// Every level starts with no keys.
class ResetKeysCommand : public LockableCommand {
public:
    void Execute() override { KeysWallet->Set(0); }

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
