#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

// A swimming ring of the pool's ring stack. Only the ring as its stack makes it: being taken, floating
// and being lifted come with the pool's rings.
class SwimmingCircle : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}

    engine::Event<> OnLifted;
    engine::Event<> OnTakeFromStack;
};

}  // namespace game
