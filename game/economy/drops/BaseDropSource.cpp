/*
 * Registers the drop source component by name and passes its invocations to the injected drop
 * system, if there is one.
 */
#include "game/economy/drops/BaseDropSource.h"

#include "game/economy/drops/IDropSystem.h"

namespace game {

static const engine::ComponentRegistration<BaseDropSource> STOREYLINE_UNIQUE_NAME(registration)("BaseDropSource");

void BaseDropSource::DropSourceInvoked() {
    if (System) System->OnDropSourceInvoked(*this);
}

}  // namespace game
