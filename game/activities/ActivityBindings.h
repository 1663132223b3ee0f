#pragma once

namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

// What the game's modules bind of the activity sites, one call per place in their tables.

// Factories module: SwimmingCircleFactory under its factory interface and itself.
void BindSwimmingCircleFactory(engine::di::Container& c);
// Animations module: GarbageAnimations (needs BaseAnimations and GarbageAnimationsSettings).
void BindGarbageAnimations(engine::di::Container& c);

// Main module's signal groups, each in its table order.
void DeclareParkingLotSignals(engine::di::SignalBus& bus);    // ChargingFinished, ChargingStarted
void DeclareGolfSignals(engine::di::SignalBus& bus);          // VacuumedBall, GolfTrackUpdated
void DeclareSwimmingPoolSignals(engine::di::SignalBus& bus);  // SwimmingPoolUpdated, SwimmingCirclesCollected

}  // namespace game
