/*
 * Declares the component that owns a unit's walk particles and the subscriptions that toggle them.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace game {

// The dust under a walking unit: shown while its movement is enabled.
class UnitMovementParticles : public engine::Component {
public:
    engine::TemplateRef particleTemplate;
    engine::Ref<engine::GameObject> parent;

    // Null before Awake and when particleTemplate is empty.
    engine::GameObject* particle() const { return particle_.Get(); }

    void Awake() override;
    // The handlers capture this, so they must be disconnected before the component goes away.
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("particleTemplate", &UnitMovementParticles::particleTemplate)
            .Field("parent", &UnitMovementParticles::parent);
    }

private:
    engine::Ref<engine::GameObject> particle_;
    engine::Connections connections_;
};

}  // namespace game
