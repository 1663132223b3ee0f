#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BuyingZone;

// The zone on the ground: the paid share as a fill, the money still owed as a short text, and which of
// the locked and unlocked looks is shown.
class BuyingZoneView : public engine::Component {
public:
    engine::Event<> Unlocked;

    template <class R>
    static void Reflect(R& r) {
        r.Field("buyingZone", &BuyingZoneView::buyingZone)
            .Field("lockedView", &BuyingZoneView::lockedView)
            .Field("unlockedView", &BuyingZoneView::unlockedView)
            .Field("image", &BuyingZoneView::image)
            .Field("text", &BuyingZoneView::text);
    }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<BuyingZone> buyingZone;
    engine::Ref<engine::GameObject> lockedView;
    engine::Ref<engine::GameObject> unlockedView;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;

private:
    void ShowShare(float share);
    void ShowLock(bool unlocked);
    engine::Connections connections_;
};

}  // namespace game
