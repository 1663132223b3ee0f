#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace game {

// Pool stairs that drop into place from above every time they are switched on.
class SwimmingPoolStairs : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}

    static constexpr float DropHeight = 10;
    static constexpr float DropDuration = 2;

    void OnEnable() override;
    void OnDestroy() override { drop_.Kill(); }

private:
    engine::Tween drop_;
};

}  // namespace game
