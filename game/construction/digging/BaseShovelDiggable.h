#pragma once

#include "engine/core/Component.h"
#include "engine/di/SignalBus.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/construction/digging/DigType.h"
#include "game/economy/drops/IDropSource.h"

namespace game {

// A piece of ground the unit's shovel digs out: it pays, plays its own way of flying apart and is gone
// shortly after. A piece is dug once; later shovel contacts do nothing.
class BaseShovelDiggable : public engine::Component, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BaseShovelDiggable::SignalBus_)
            .Field("deactivationDelay", &BaseShovelDiggable::deactivationDelay)
            .Field("dugUp", &BaseShovelDiggable::dugUp)
            .Field("DigType", &BaseShovelDiggable::DigType)
            .Field("DropDisabled", &BaseShovelDiggable::dropDisabled);
    }

    void OnDestroy() override { deactivation_.Kill(); }

    EDropSource Type() const override { return EDropSource::DiggingGround; }
    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    // The shovel met the piece; digger is the shovel, which some views throw the piece away from.
    void Dig(engine::Transform& digger);
    bool DugUp() const { return dugUp; }

    // Right after the piece paid; before it plays its view.
    engine::Event<BaseShovelDiggable&> OnDigging;
    // The piece has switched itself off after its delay.
    engine::Event<> OnDigged;

    float deactivationDelay = 0.35f;
    bool dugUp = false;
    game::DigType DigType = game::DigType::Ground;
    bool dropDisabled = false;

protected:
    virtual void UpdateView(engine::Transform& digger) { (void)digger; }

    engine::di::SignalBus* SignalBus_ = nullptr;

private:
    void Deactivate();

    engine::Tween deactivation_;
};

}  // namespace game
