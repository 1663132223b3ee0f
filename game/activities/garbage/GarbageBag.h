#pragma once

#include "game/activities/common/ActivityPoolable.h"

namespace game {

// A pooled bag of garbage the player carries to the garbage car: a holdable with one counts as a bag for
// the player's garbage signal and heavy-load walk. Its grid place and its pay belong to the garbage site.
class GarbageBag : public ActivityPoolable {
public:
    template <class R>
    static void Reflect(R& r) {
        ActivityPoolable::Reflect(r);
    }
};

}  // namespace game
