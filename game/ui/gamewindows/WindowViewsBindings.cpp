/*
 * Registers the two window view factories with the given container, each bound as a single
 * instance for whatever resolves it there.
 */
#include "game/ui/gamewindows/WindowViewsBindings.h"

#include "engine/di/Container.h"
#include "game/ui/gamewindows/FloorDesignViewsFactory.h"
#include "game/ui/gamewindows/PermanentBoostersViewsFactory.h"

namespace game {

void BindWindowViewsFactories(engine::di::Container& container) {
    container.Bind<PermanentBoostersViewsFactory>().AsSingle();
    container.Bind<FloorDesignViewsFactory>().AsSingle();
}

}  // namespace game
