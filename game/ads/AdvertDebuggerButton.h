#pragma once

#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::di {
class Container;
}

namespace game {

// The advert network's own debugger, where the network's library offers one (the phones').
class IAdNetworkDebugger {
public:
    virtual ~IAdNetworkDebugger() = default;
    virtual void ShowMediationDebugger() = 0;
};

// Opens the advert network's debugger. Without a network library there is nothing to open: the button
// stays but cannot be pressed.
class AdvertDebuggerButton : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("button", &AdvertDebuggerButton::button);
        r.Inject(&AdvertDebuggerButton::container_);
    }
    void Start() override;
    void OnDestroy() override { connection_ = engine::Connection(); }

    engine::Ref<engine::Button> button;

private:
    engine::di::Container* container_ = nullptr;
    IAdNetworkDebugger* debugger_ = nullptr;
    engine::Connection connection_;
};

}  // namespace game
