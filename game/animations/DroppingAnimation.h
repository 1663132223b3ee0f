#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace game {

// A copy of an item flies from one place to another and disappears (the money a buying zone takes).
class DroppingAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("dropItem", &DroppingAnimation::dropItem)
            .Field("dropItemScale", &DroppingAnimation::dropItemScale)
            .Field("initialOffset", &DroppingAnimation::initialOffset)
            .Field("targetOffset", &DroppingAnimation::targetOffset)
            .Field("targetRandomOffset", &DroppingAnimation::targetRandomOffset)
            .Field("jumpPower", &DroppingAnimation::jumpPower)
            .Field("jumpNumber", &DroppingAnimation::jumpNumber)
            .Field("jumpDuration", &DroppingAnimation::jumpDuration)
            .Field("jumpEase", &DroppingAnimation::jumpEase);
    }

    // Copies still in flight go with the component.
    void OnDestroy() override;
    // The landing point lies, per axis, between the target and target + targetOffset + targetRandomOffset.
    void StartAnimation(engine::Transform& initial, engine::Transform& target);

    engine::TemplateRef dropItem;
    engine::Vector3 dropItemScale{1, 1, 1};
    engine::Vector3 initialOffset{0, 0, 0};
    engine::Vector3 targetOffset{0, 0, 0};
    engine::Vector3 targetRandomOffset{0, 0, 0};
    float jumpPower = 0;
    int jumpNumber = 1;
    float jumpDuration = 0;
    engine::Ease jumpEase = engine::Ease::Unset;

    int inFlight() const;

private:
    std::vector<engine::Ref<engine::GameObject>> copies_;
};

}  // namespace game
