#include "game/abilities/collecting/TakeMoneyCounter.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/abilities/collecting/Bag.h"
#include "engine/core/Time.h"
#include "game/unit/player/Player.h"

namespace game {

static const engine::ComponentRegistration<TakeMoneyCounter> STOREYLINE_UNIQUE_NAME(registration)("TakeMoneyCounter");

void TakeMoneyCounter::OnEnable() {
    // Kept as a height over the counter's own object: the player is placed in the level after its
    // template is built, so a world height taken now would be the template's, not the level's.
    if (auto* t = text.Get()) startTextPositionY_ = t->transform().position().y - transform().position().y;
    // Held as a connection, so a destroyed counter is never called by the bag that outlives it.
    changed_.Disconnect();
    if (auto* b = bag.Get()) changed_ = b->Changed.Subscribe([this](int count) { UpdateText(count); });
}

void TakeMoneyCounter::CrossFadeAlpha(float target, float duration) {
    fade_.Kill();
    fadeTarget_ = target;
    auto* t = text.Get();
    if (!t) return;
    engine::Ref<engine::Text> ref(t);
    fade_ = engine::Tweens::To([ref] { return ref ? ref->color.a : 0.0f; },
                               [ref](float a) {
                                   if (ref) ref->color.a = a;
                               },
                               target, duration, engine::TweenTarget(*t));
}

void TakeMoneyCounter::ResetText() {
    auto* t = text.Get();
    if (t) t->SetText({});
    moneyCount_ = 0;
    // Back to full alpha at once (a hundredth of a second's fade would be killed by the burst's own
    // fade-out in the same call, leaving a new sum as faint as the old one had become).
    fade_.Kill();
    fadeTarget_ = 1;
    if (t) t->color.a = 1;
}

void TakeMoneyCounter::UpdateText(int count) {
    if (cooldown_ < 0) ResetText();
    CrossFadeAlpha(0, 1.75f);
    moneyCount_ += count;
    auto* t = text.Get();
    if (t) t->SetText("+" + std::to_string(moneyCount_));
    cooldown_ = cooldownTime;
    if (auto* p = player.Get()) transform().SetPosition(p->transform().position());
    if (t) {
        engine::Vector3 at = t->transform().position();
        at.y = transform().position().y + startTextPositionY_;
        t->transform().SetPosition(at);
    }
}

void TakeMoneyCounter::Update() {
    cooldown_ -= engine::Time::deltaTime();
    auto* t = text.Get();
    if (cooldown_ > cooldownDownLimit && t) t->transform().SetPosition(t->transform().position() + engine::Vector3{0, moveSpeed, 0});
    if (cooldown_ < cooldownDownLimit) ResetText();
}

}  // namespace game
