#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/props/SlidingDoor.h"
#include "game/unit/triggers/UnitDoorOpeningCollisionTrigger.h"

#include <vector>

namespace game {

// Opens its doors while units that open doors come and go through its trigger. Every unit that leaves
// closes them, even when another is still inside: the doors only need to let one through at a time.
class DoorOpener : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("doors", &DoorOpener::doors)
            .Field("collisionTrigger", &DoorOpener::collisionTrigger)
            .Field("disableOnOpen", &DoorOpener::disableOnOpen);
    }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    std::vector<engine::Ref<SlidingDoor>> doors;
    engine::Ref<UnitDoorOpeningCollisionTrigger> collisionTrigger;
    // Switched off at the first entry (a closed sign, a barrier) and left off.
    std::vector<engine::Ref<engine::GameObject>> disableOnOpen;

private:
    void Open();
    void Close();
    engine::Connections connections_;
};

}  // namespace game
