/*
 * Fires one DropSourceInvoked per requested count, so Drop(3) signals three times and a zero or
 * negative count fires nothing.
 */
#include "game/rewards/droppers/KeysDropper.h"

#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"

namespace game {

static const engine::ComponentRegistration<KeysDropper> STOREYLINE_UNIQUE_NAME(registration)("KeysDropper");

void KeysDropper::Drop(int32_t count) {
    if (!SignalBus_) return;
    for (int32_t i = 0; i < count; ++i) SignalBus_->Fire(DropSourceInvoked{this});
}

}  // namespace game
