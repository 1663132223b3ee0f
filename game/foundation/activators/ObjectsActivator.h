#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {

// Switches a list of scene objects on or off together. Activation shows the objects before telling
// anyone, deactivation tells first, so listeners always see the objects still present.
class ObjectsActivator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("OnActivateEvent", &ObjectsActivator::OnActivateEvent)
            .Field("OnDeactivateEvent", &ObjectsActivator::OnDeactivateEvent)
            .Field("objectList", &ObjectsActivator::objectList)
            .Method("Activate", &ObjectsActivator::Activate)
            .Method("DeActivate", &ObjectsActivator::DeActivate);
    }

    void Activate();
    void DeActivate();

    engine::EditorEvent OnActivateEvent;
    engine::Event<> OnActivate;
    engine::EditorEvent OnDeactivateEvent;
    engine::Event<> OnDeActivate;
    std::vector<engine::Ref<engine::GameObject>> objectList;
};

// Fired plainly when an activator reports its activation to the game (analytics listen).
struct ObjectActivated {
    game::ObjectsActivator* ObjectsActivator = nullptr;
};

}  // namespace game
