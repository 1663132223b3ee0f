#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class KeysZone;

// The gate's sign: the keys gathered as a share of the price, and the price; gone once the gate opens.
class KeyZoneView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("keysZone", &KeyZoneView::keysZone).Field("text", &KeyZoneView::text).Field("image", &KeyZoneView::image);
    }

    void Start() override;
    void OnDestroy() override { updated_.Disconnect(); }
    void Refresh();

    engine::Ref<KeysZone> keysZone;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;

private:
    engine::Connection updated_;
};

}  // namespace game
