#include "game/ui/windows/WindowFrameworkBindings.h"

#include "engine/di/Container.h"
#include "game/ui/windows/QueuedWindowFactory.h"
#include "game/ui/windows/UIFactory.h"

namespace game {

void BindWindowFactory(engine::di::Container& container) { container.Bind<IUIFactory>().To<UIFactory>().AsSingle(); }

void BindQueuedWindowFactory(engine::di::Container& container) {
    container.Bind<IQueuedWindowFactory>().To<QueuedWindowFactory>().AsSingle();
}

}  // namespace game
