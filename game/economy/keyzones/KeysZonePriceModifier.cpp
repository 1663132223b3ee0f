/*
 * Changes a gate's price by a rule, at most targetCount times. ModifyPrice asks the subclass
 * whether its rule holds, lets it compute value, then sets value as the new price or adds it to
 * the current one.
 */
#include "game/economy/keyzones/KeysZonePriceModifier.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/economy/keyzones/KeysZone.h"

#include <algorithm>
#include <climits>

namespace game {

static const engine::ComponentRegistration<AlwaysEnoughKeysZonePriceModifier> STOREYLINE_UNIQUE_NAME(alwaysEnough)(
    "AlwaysEnoughKeysZonePriceModifier");
static const engine::ComponentRegistration<WalletBalanceKeysZonePriceModifier> STOREYLINE_UNIQUE_NAME(walletBalance)(
    "WalletBalanceKeysZonePriceModifier");

void KeysZonePriceModifier::Awake() {
    if (!keysZone) keysZone = gameObject().GetComponent<KeysZone>();
}

void KeysZonePriceModifier::Start() {
    // A gate with a modifier follows the balance from the start.
    if (auto* zone = keysZone.Get()) zone->Activate();
}

int KeysZonePriceModifier::CurrentPrice() const {
    auto* zone = keysZone.Get();
    return zone ? zone->Price() : 0;
}

void KeysZonePriceModifier::ModifyPrice() {
    KeysZone* zone = keysZone.Get();
    if (!zone || !ModificationRuleFaced() || count >= targetCount) return;
    // Must come first, since both branches below read the value it computes.
    ModifyValue();
    if (type == ModificationType::NewPrice) {
        zone->SetPrice(value);
    } else {
        const long long sum = static_cast<long long>(zone->Price()) + value;
        zone->SetPrice(static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
    }
    ++count;
}

bool AlwaysEnoughKeysZonePriceModifier::ModificationRuleFaced() const { return CurrentPrice() >= KeysBalance(); }

// As a new price this lowers the gate to what the player holds: a price of 9 with a balance of 4
// becomes 4.
void AlwaysEnoughKeysZonePriceModifier::ModifyValue() { value = KeysBalance(); }

bool WalletBalanceKeysZonePriceModifier::ModificationRuleFaced() const { return KeysBalance() >= CurrentPrice(); }

void WalletBalanceKeysZonePriceModifier::ModifyValue() {
    // The result replaces value and feeds the next call. With value 3 and maxValue 10, a balance
    // of 5 gives 8; a later balance of 8 gives 16, held at 10.
    const long long sum = static_cast<long long>(KeysBalance()) + value;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    value = static_cast<int>(std::clamp<long long>(sum, 0, std::max(maxValue, 0)));
}

}  // namespace game
