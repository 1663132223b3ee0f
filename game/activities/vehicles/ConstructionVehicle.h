#pragma once

#include "engine/core/Component.h"
#include "game/construction/stages/Stage.h"

#include <typeinfo>

namespace game {

// A vehicle the player drives to do one kind of construction stage for the builders.
class ConstructionVehicle : public engine::Component {
public:
    // Whether the stage is of the kind this vehicle works.
    virtual bool Works(const Stage& stage) const = 0;
};

// The vehicle that works the stages of one kind, told apart by their exact class.
template <class TStage>
class StageVehicle : public ConstructionVehicle {
public:
    template <class R>
    static void Reflect(R&) {}

    bool Works(const Stage& stage) const override { return typeid(stage) == typeid(TStage); }
};

}  // namespace game
