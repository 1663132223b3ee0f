/*
 * Registers both window views factories with the container, so that one instance of each is made
 * and shared by whoever resolves it.
 */
#include "game/screens/gamewindows/WindowViewsBindings.h"

#include "engine/di/Container.h"
#include "game/screens/gamewindows/FloorDesignViewsFactory.h"
#include "game/screens/gamewindows/PermanentBoostersViewsFactory.h"

namespace game {

void BindWindowViewsFactories(engine::di::Container& container) {
    container.Bind<PermanentBoostersViewsFactory>().AsSingle();
    container.Bind<FloorDesignViewsFactory>().AsSingle();
}

}  // namespace game
