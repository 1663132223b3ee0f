#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "game/ads/AdWatchResult.h"

#include <string>

namespace game {

// The placeholder a tester sees instead of an advert: it names the placement that asked for it and
// ends the advert with its Watch or Cancel button.
class FakeAdsWindow : public engine::Component {
public:
    std::string Placement;
    bool IsRewarded = false;
    engine::Future<AdWatchResult> Tcs;

    void Start() override;
    // A placeholder that goes away without a choice (a scene switch) ends its advert as closed, so the
    // caller waiting on it goes on.
    void OnDestroy() override { Tcs.Set(AdWatchResult::Closed); }

    void Watch() { End(AdWatchResult::Watched); }
    void Cancel() { End(AdWatchResult::Closed); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("placement", &FakeAdsWindow::placement);
        r.Field("enableWhenRewarded", &FakeAdsWindow::enableWhenRewarded);
        r.Method("Watch", &FakeAdsWindow::Watch);
        r.Method("Cancel", &FakeAdsWindow::Cancel);
    }

private:
    void End(AdWatchResult result);

    engine::Ref<engine::Text> placement;
    engine::Ref<engine::GameObject> enableWhenRewarded;
};

}  // namespace game
