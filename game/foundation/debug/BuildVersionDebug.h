#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// Shows the build's version and build number.
class BuildVersionDebug : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("versionText", &BuildVersionDebug::versionText);
    }

    void Start() override;

    engine::Ref<engine::Text> versionText;
};

}  // namespace game
