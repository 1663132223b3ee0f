#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Keeps an invisible wall away while its own object is active: the way opens with what it is on.
class InvisibleWallDeactivator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("invisibleWall", &InvisibleWallDeactivator::invisibleWall);
    }

    void OnEnable() override {
        if (invisibleWall) invisibleWall->SetActive(false);
    }
    void OnDisable() override {
        if (invisibleWall) invisibleWall->SetActive(true);
    }

    engine::Ref<engine::GameObject> invisibleWall;
};

}  // namespace game
