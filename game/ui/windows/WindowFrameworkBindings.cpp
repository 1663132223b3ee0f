/*
 * Binds the window factory, the window queue and the queue's debug settings into a container.
 */
#include "game/ui/windows/WindowFrameworkBindings.h"

#include "engine/di/Container.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/ui/windows/QueuedWindowDebug.h"
#include "game/ui/windows/QueuedWindowFactory.h"
#include "game/ui/windows/UIFactory.h"

namespace game {

void BindWindowFactory(engine::di::Container& container) { container.Bind<IUIFactory>().To<UIFactory>().AsSingle(); }

void BindQueuedWindowFactory(engine::di::Container& container) {
    container.Bind<IQueuedWindowFactory>().To<QueuedWindowFactory>().AsSingle();
}

// The settings receive the queue through a Lazy handle, so it can be resolved at use instead of
// during binding.
void BindQueuedWindowDebug(engine::di::Container& container) {
    FromResourceSettings<QueuedWindowDebug>(container).Factory = engine::di::Lazy<IQueuedWindowFactory>(container);
}

}  // namespace game
