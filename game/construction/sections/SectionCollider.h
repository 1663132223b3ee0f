#pragma once

namespace engine {
class GameObject;
}

namespace game {

// Gives a section object a box collider around every renderer under it, in its own space (a trigger
// when it is new), so that a unit's building reach finds the section.
void FitSectionCollider(engine::GameObject& section);

}  // namespace game
