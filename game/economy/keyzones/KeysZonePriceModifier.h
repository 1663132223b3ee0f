#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"

#include <span>
#include <string_view>
#include <utility>

namespace game {

class KeysZone;

enum class ModificationType { NewPrice = 0, AddToCurrentPrice = 1 };
constexpr std::pair<std::string_view, ModificationType> kModificationTypeNames[] = {
    {"NewPrice", ModificationType::NewPrice}, {"AddToCurrentPrice", ModificationType::AddToCurrentPrice}};
constexpr std::span<const std::pair<std::string_view, ModificationType>> EnumEntries(ModificationType) {
    return kModificationTypeNames;
}

// Moves a gate's price a limited number of times when its rule holds, so a level designer can make sure
// the player arrives with exactly enough keys, or that a gate stays just out of reach.
class KeysZonePriceModifier : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    // Wired in the level: applies the change when the rule holds and applications are left.
    void ModifyPrice();
    int CurrentPrice() const;
    int Count() const { return count; }

    engine::Ref<KeysZone> keysZone;
    ModificationType type = ModificationType::NewPrice;
    int value = 0;
    int targetCount = 1;

protected:
    template <class R>
    static void ReflectBase(R& r) {
        r.Field("keysZone", &KeysZonePriceModifier::keysZone)
            .Field("type", &KeysZonePriceModifier::type)
            .Field("value", &KeysZonePriceModifier::value)
            .Field("targetCount", &KeysZonePriceModifier::targetCount);
    }
    virtual bool ModificationRuleFaced() const = 0;
    virtual void ModifyValue() {}
    int KeysBalance() const { return Wallet ? Wallet->Balance() : 0; }

public:
    IInGameCurrencyWallet<KeysCurrency>* Wallet = nullptr;

private:
    int count = 0;
};

// Lowers (or sets) the price to what the player holds whenever the price is not below it.
class AlwaysEnoughKeysZonePriceModifier : public KeysZonePriceModifier {
public:
    template <class R>
    static void Reflect(R& r) {
        ReflectBase(r);
        r.Method("ModifyPrice", &KeysZonePriceModifier::ModifyPrice).Inject(&KeysZonePriceModifier::Wallet);
    }

protected:
    bool ModificationRuleFaced() const override;
    void ModifyValue() override;
};

// Pushes the price past a balance that already suffices; each application builds on the last one's value.
class WalletBalanceKeysZonePriceModifier : public KeysZonePriceModifier {
public:
    template <class R>
    static void Reflect(R& r) {
        ReflectBase(r);
        r.Field("maxValue", &WalletBalanceKeysZonePriceModifier::maxValue)
            .Method("ModifyPrice", &KeysZonePriceModifier::ModifyPrice)
            .Inject(&KeysZonePriceModifier::Wallet);
    }

    int maxValue = 0;

protected:
    bool ModificationRuleFaced() const override;
    void ModifyValue() override;
};

}  // namespace game
