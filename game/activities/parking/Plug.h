#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class Holdable;

// A charging plug that the player or a bot carries from its charger to a parked car. A holdable with
// one counts as a plug for the player's charging signals and carrying pose. Its base and wire show on
// the charger once the plug's level is bought.
class Plug : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("holdable", &Plug::holdable).Field("PlugBase", &Plug::PlugBase).Field("Wire", &Plug::Wire);
    }

    engine::Ref<game::Holdable> holdable;
    engine::Ref<engine::GameObject> PlugBase;
    engine::Ref<engine::GameObject> Wire;

    // The carried object: the wired holdable, else the one on the plug's own object.
    game::Holdable* Holdable() const;
    // Held by someone, or not bought yet (its object is off).
    bool Occupied() const;
    // Shows or hides the plug with its base and wire.
    void SetShown(bool shown);
};

}  // namespace game
