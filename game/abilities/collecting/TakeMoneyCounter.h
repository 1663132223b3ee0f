#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class Bag;
class Player;

// "+N" over the player while money comes in: pick-ups within cooldownTime of each other add to one
// sum; the text rises and fades, and is cleared cooldownTime + 1.5 s after the last pick-up.
class TakeMoneyCounter : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<Player> player;
    engine::Ref<Bag> bag;
    float cooldownTime = 0.25f;
    float moveSpeed = 0.04f;  // world units a frame
    float cooldownDownLimit = -1.5f;

    void OnEnable() override;
    void OnDisable() override { changed_.Disconnect(); }
    void OnDestroy() override { changed_.Disconnect(); }
    void Update() override;
    void UpdateText(int count);

    int moneyCount() const { return moneyCount_; }
    float cooldown() const { return cooldown_; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &TakeMoneyCounter::text);
        r.Field("player", &TakeMoneyCounter::player);
        r.Field("bag", &TakeMoneyCounter::bag);
        r.Field("cooldownTime", &TakeMoneyCounter::cooldownTime);
        r.Field("moveSpeed", &TakeMoneyCounter::moveSpeed);
        r.Field("cooldownDownLimit", &TakeMoneyCounter::cooldownDownLimit);
    }

private:
    void ResetText();
    void CrossFadeAlpha(float target, float duration);

    float cooldown_ = 0;
    int moneyCount_ = 0;
    float startTextPositionY_ = 0;  // over the counter's object
    engine::Connection changed_;
    engine::Tween fade_;
    float fadeTarget_ = -1;
};

}  // namespace game
