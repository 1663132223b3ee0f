#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

class ISection;

// Keeps a section's solid parts from blocking builders while it rises: its colliders come on a moment
// after it is finished, and at once for a section that starts finished.
class SectionCollidersEnabler : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("delayBeforeEnabling", &SectionCollidersEnabler::delayBeforeEnabling)
            .Field("colliders", &SectionCollidersEnabler::colliders);
    }

    // Takes the section of this object and, with no colliders listed, every one under it (hidden ones
    // too) but those on this object, which the builders' reach needs.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Scaled seconds.
    float delayBeforeEnabling = 1.5f;
    std::vector<engine::Ref<engine::Collider>> colliders;

private:
    void SetEnabled(bool enabled);

    ISection* section_ = nullptr;
    engine::Tween delayed_;
    engine::Connections connections_;
};

}  // namespace game
