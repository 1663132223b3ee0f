#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/levelstate/LevelSaveablesRegistry.h"

#include <vector>

namespace game {

class ISandBoxable {
public:
    virtual ~ISandBoxable() = default;
    virtual void Initialize() = 0;
};

// Marks an area kept in place for design work: the host never replaces or destroys an active sandbox.
class SandBox : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Active", &SandBox::Active);
    }
    void Start() override;

    bool Active = false;
    std::vector<ISandBoxable*> Parts;
};

// What the level host and the services below the building site know of a level area: its saved
// objects, its goal, its passive income and whether it lets adverts run. The area component itself
// (LevelArea, with its player and buildings) stands with the construction it names.
class LevelAreaBase : public engine::Component {
public:
    void Awake() override;
    void Start() override;

    bool IsActiveSandBox() const;
    LevelSaveablesRegistry* Registry() const { return SaveablesRegistry.Get(); }
    // Interstitials may run; an area that holds none back says yes.
    virtual bool AllowsAds() const { return true; }
    // The object of the zone that opens the car park, for the camera that shows it; none without one.
    virtual engine::GameObject* ParkingLotBuyZoneObject() const { return nullptr; }

    engine::Ref<LevelSaveablesRegistry> SaveablesRegistry;
    // The object of the level's residents goal; the level-goal camera looks at it. Set in the template.
    engine::Ref<engine::GameObject> LevelGoal;
    // The site's passive income (a component paying one); the first active one when the template names none.
    engine::Ref<engine::Component> PassiveIncome;

protected:
    engine::di::SignalBus* signalBus_ = nullptr;
};

}  // namespace game
