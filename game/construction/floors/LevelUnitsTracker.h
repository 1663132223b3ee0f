#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

class Unit;
class UnitCollisionTrigger;

// Counts the units standing inside a floor, so that a finished floor waits for everyone to leave.
class LevelUnitsTracker : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("unitCollisionTrigger", &LevelUnitsTracker::unitCollisionTrigger);
    }

    void Start() override;
    void OnDestroy() override;

    bool LevelEmpty() const { return units_.empty(); }
    std::vector<Unit*> Units() const;

    // Raised by every leaving (or destroyed) unit that leaves nobody inside, also one never counted.
    engine::Event<> OnLevelEmpty;
    engine::Ref<UnitCollisionTrigger> unitCollisionTrigger;

private:
    struct Inside {
        // Compared by address: a unit that is being destroyed already reads as gone through a Ref.
        Unit* unit;
        engine::Connection destroyed;
    };
    void Enter(Unit& unit);
    void Leave(Unit& unit);

    std::vector<Inside> units_;
    engine::Connections connections_;
};

}  // namespace game
