#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/economy/drops/IDropSource.h"

namespace game {

class ProductStack;

// The post office's pad: every product put on it pays a drop of its own and is taken away at once.
class PostDropSource : public engine::Component, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PostDropSource::SignalBus_)
            .Field("productStack", &PostDropSource::productStack)
            .Field("dropDisabled", &PostDropSource::dropDisabled);
    }

    EDropSource Type() const override { return EDropSource::Post; }
    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled; }
    void SetDropDisabled(bool disabled) override { dropDisabled = disabled; }

    void OnEnable() override;
    void OnDisable() override { added_.Disconnect(); }

    engine::Ref<ProductStack> productStack;
    bool dropDisabled = false;

private:
    engine::di::SignalBus* SignalBus_ = nullptr;
    engine::Connection added_;
};

}  // namespace game
