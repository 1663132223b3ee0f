#pragma once

namespace engine::di {
class Container;
}

namespace game {

// The drop system for the systems module: the signal it answers, the settings it and its throws read,
// the throws and the system itself.
void BindDropSystem(engine::di::Container& container);

}  // namespace game
