#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Switches the object of one trigger on and off, so a zone listens only while it should: a parking bay's
// plug trigger is on exactly while the bay waits for a plug.
class TriggerActivator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("collider", &TriggerActivator::collider);
        r.Method("SetActive", &TriggerActivator::SetActive);
    }

    // The trigger's object; the activator's own object when unset.
    engine::Ref<engine::GameObject> collider;

    void SetActive(bool active);
    bool Active() const;

private:
    engine::GameObject* Target() const;
};

}  // namespace game
