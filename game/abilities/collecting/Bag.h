#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <typeindex>

namespace game {

class ICollectable;

// What one kind of pick-up is worth to a unit. A bag takes exactly one pick-up class, never its
// subclasses.
class Bag : public engine::Component {
public:
    virtual std::type_index CollectableType() const = 0;
    virtual void Put(ICollectable& collectable) = 0;

    // The amount put, for bags that report it.
    engine::Event<int> Changed;
};

}  // namespace game
