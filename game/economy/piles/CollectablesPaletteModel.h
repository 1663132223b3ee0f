#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class CollectablesPalette;

// The pile's look: shown exactly while the pile holds a bundle.
class CollectablesPaletteModel : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("palette", &CollectablesPaletteModel::palette);
    }

    void Awake() override;
    void OnDestroy() override { updated_.Disconnect(); }

    engine::Ref<CollectablesPalette> palette;

private:
    void Refresh();
    engine::Connection updated_;
};

}  // namespace game
