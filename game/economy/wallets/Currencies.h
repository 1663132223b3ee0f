#pragma once

namespace game {

// The currencies a wallet can hold: the shop's currency assets (CurrencyAssets.h), with their texts,
// icons and the packs that sell them.
class MoneyCurrency;
class KeysCurrency;
class GemsCurrency;

// Fired by buying zones: the money wallet cannot pay the next tick; the player left the zone.
struct NotEnoughMoney {};
struct LeaveMoneyZone {};
// Fired by keys gates: the keys balance is below the gate's price; the player left the gate.
struct NotEnoughKeys {};
struct LeaveKeyZone {};

}  // namespace game
