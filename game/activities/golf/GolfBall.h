#pragma once

#include "game/activities/common/ActivityPoolable.h"

namespace game {

// A pooled golf ball. Hitting, landing and being vacuumed come with the golf course.
class GolfBall : public ActivityPoolable {
public:
    template <class R>
    static void Reflect(R& r) {
        ActivityPoolable::Reflect(r);
    }
};

}  // namespace game
