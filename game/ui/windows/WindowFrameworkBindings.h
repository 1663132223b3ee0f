#pragma once

namespace engine::di {
class Container;
}

namespace game {

// The window factory as the single IUIFactory, and the window queue as the single
// IQueuedWindowFactory.
void BindWindowFactory(engine::di::Container& container);
void BindQueuedWindowFactory(engine::di::Container& container);
// The queue's debug settings from "Settings/QueuedWindowDebug".
void BindQueuedWindowDebug(engine::di::Container& container);

}  // namespace game
