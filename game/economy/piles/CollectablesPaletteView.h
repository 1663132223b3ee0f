#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CollectablesPalette;

// The sign over a pile: its sum, a "full" badge at the capacity, hidden while the pile is empty.
class CollectablesPaletteView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &CollectablesPaletteView::text);
        r.Field("fullText", &CollectablesPaletteView::fullText);
        r.Field("canvas", &CollectablesPaletteView::canvas);
        r.Field("palette", &CollectablesPaletteView::palette);
    }

    void Awake() override;
    void OnDestroy() override { updated_.Disconnect(); }

    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> fullText;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<CollectablesPalette> palette;

private:
    void Refresh();
    engine::Connection updated_;
};

}  // namespace game
