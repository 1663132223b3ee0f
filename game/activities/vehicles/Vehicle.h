#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/construction/stages/Stage.h"

#include <typeindex>
#include <typeinfo>

namespace game {

class Player;

// A vehicle the player drives to do one kind of construction stage: the builder sits in its cabin and the
// joystick steers the vehicle until a stage of that kind completes.
class Vehicle : public engine::Component {
public:
    // Where the driver sits; the vehicle itself when unset.
    engine::Ref<engine::GameObject> Cabin;
    engine::Ref<Player> Driver;
    // The driver's parent before getting in (none: a root object).
    engine::Ref<engine::GameObject> InitialDriverParent;

    // The stage kind this vehicle works, told apart by the stage's exact class.
    virtual std::type_index StageType() const = 0;
    bool Works(const Stage& stage) const { return std::type_index(typeid(stage)) == StageType(); }
    engine::Transform& CabinOrSelf() { return Cabin ? Cabin->transform() : transform(); }

    // A vehicle destroyed with its driver inside (a level reset mid-drive) lets the builder out first.
    void OnDestroy() override;
    void LateUpdate() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Cabin", &Vehicle::Cabin);
    }
};

template <class TStage>
class StageVehicle : public Vehicle {
public:
    template <class R>
    static void Reflect(R& r) {
        Vehicle::Reflect(r);
    }

    std::type_index StageType() const override { return typeid(TStage); }
};

}  // namespace game
