/*
 * Loads the input as the design selection settings and asks the views' factory for a view of each
 * combination of variant traits. The factory works from a plain pointer to the settings, so they
 * must stay loaded while it is in use.
 */
#include "fuzz/Targets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/construction/design/DesignVariant.h"
#include "game/screens/gamewindows/DesignSelectionWindow.h"

namespace fuzz {

int DesignSelectionSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("Settings/Game/DesignSelectionSettings.json", data, size);
    auto settings = engine::Resources::Load<game::DesignSelectionSettings>("Settings/Game/DesignSelectionSettings");
    if (!settings) return 0;
    engine::World world;
    auto* parent = engine::GameObject::Create("views");
    auto* variants = engine::GameObject::Create("variants");
    game::DesignVariantViewsFactory factory(settings.get());
    // Every kind of variant gets a view or none, whatever the asset names.
    for (int flags = 0; flags < 8; ++flags) {
        // The three bits of flags cover all eight combinations: 5, for instance, is a premium
        // variant with a reward of 3 keys and without NoAds.
        auto* v = engine::GameObject::Create("variant", &variants->transform())->AddComponent<game::DesignVariant>();
        v->Premium = flags & 1;
        v->NoAds = flags & 2;
        v->KeysReward = flags & 4 ? 3 : 0;
        auto* view = factory.Create(*v, parent->transform());
        Check(!view || view->Variant == v, "a view shows the variant it was made for");
    }
    return 0;
}

}  // namespace fuzz
