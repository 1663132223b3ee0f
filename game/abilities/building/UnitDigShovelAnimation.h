#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/digging/DigType.h"

#include <map>
#include <set>
#include <vector>

namespace engine {
class Animator;
}

namespace game {

class UnitDigShovel;

// How the unit digs one kind of piece: the tool it holds and the animator layer that swings it.
struct DigAnimationType {
    game::DigType DigType = game::DigType::Ground;
    engine::Ref<engine::GameObject> Shovel;
    int AnimatorLayer = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("DigType", &DigAnimationType::DigType)
            .Field("Shovel", &DigAnimationType::Shovel)
            .Field("AnimatorLayer", &DigAnimationType::AnimatorLayer);
    }
};

// Shows the tool and plays the dig for a while after each dug piece; each new dig restarts the time
// and takes over, and only the kind dug last is put away when the time runs out.
class UnitDigShovelAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("unitDigShovel", &UnitDigShovelAnimation::unitDigShovel)
            .Field("Animations", &UnitDigShovelAnimation::Animations)
            .Field("digTime", &UnitDigShovelAnimation::digTime)
            .Field("animator", &UnitDigShovelAnimation::animator);
    }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override { connection_.Disconnect(); }

    bool Digging() const { return digging; }
    const DigAnimationType* Current() const { return current_; }

    engine::Ref<UnitDigShovel> unitDigShovel;
    std::vector<DigAnimationType> Animations;
    float digTime = 0.5f;
    engine::Ref<engine::Animator> animator;

private:
    void OnDig(game::DigType type);
    void Show(const DigAnimationType& record, bool shown);

    float time = 0;
    bool digging = false;
    const DigAnimationType* current_ = nullptr;
    std::map<game::DigType, const DigAnimationType*> byType_;
    std::set<game::DigType> warned_;
    engine::Connection connection_;
};

}  // namespace game
