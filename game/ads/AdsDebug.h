#pragma once

#include "engine/di/SignalBus.h"

namespace game {

// The advert debug settings: its one action shows the debug interstitial.
struct AdsDebug {
    engine::di::SignalBus* SignalBus = nullptr;

    void ShowDebugAd();

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&AdsDebug::SignalBus);
    }
};

}  // namespace game
