#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <string>

namespace game {

class DesignSelection;
class DesignVariant;

// One look a bought design spot can take: shown once chosen; its money reward feeds the passive income.
class DesignVariant : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Icon", &DesignVariant::Icon)
            .Field("KeysReward", &DesignVariant::KeysReward)
            .Field("MoneyReward", &DesignVariant::MoneyReward)
            .Field("Premium", &DesignVariant::Premium)
            .Field("NoAds", &DesignVariant::NoAds);
    }

    // A sprite name under "Sprites/".
    std::string Icon;
    int KeysReward = 0;
    int MoneyReward = 0;
    bool Premium = false;
    bool NoAds = false;
};

// A variant was chosen on a spot: the spot, the variant's index in its list, the variant.
struct DesignVariantSelected {
    game::DesignSelection* DesignSelection = nullptr;
    int Design = 0;
    DesignVariant* Variant = nullptr;
};

}  // namespace game
