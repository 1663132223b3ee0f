#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/economy/drops/IDropSource.h"

namespace game {

class IDropSystem;

// A paying object placed by content; scene events call its DropSourceInvoked to pay.
class BaseDropSource : public engine::Component, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Type", &BaseDropSource::type_)
            .Field("DropDisabled", &BaseDropSource::dropDisabled_)
            .Inject(&BaseDropSource::System)
            .Method("DropSourceInvoked", &BaseDropSource::DropSourceInvoked);
    }

    EDropSource Type() const override { return type_; }
    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled_; }
    void SetDropDisabled(bool disabled) override { dropDisabled_ = disabled; }

    // Straight to the drop system, without the signal.
    void DropSourceInvoked();

    IDropSystem* System = nullptr;

private:
    EDropSource type_ = EDropSource::Undefined;
    bool dropDisabled_ = false;
};

}  // namespace game
