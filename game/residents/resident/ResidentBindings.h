#pragma once

namespace engine::di {
class Container;
}

namespace game {

// What the factories module binds of the residents, one call per place in its table; each factory
// under its factory interface and itself.
void BindResidentFactory(engine::di::Container& c);
// Needs FlatResidentSettings, which the settings module binds.
void BindFlatResidentFactory(engine::di::Container& c);

}  // namespace game
