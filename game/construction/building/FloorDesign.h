#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>

namespace game {

// One look a floor can be built in: what it pays and the floor template it builds.
struct FloorDesign {
    // Its place in the list the design window showed it in; the building saves it as the choice.
    int Index = 0;
    // Sprite path.
    std::string Icon;
    int KeysReward = 0;
    int MoneyReward = 0;
    engine::TemplateRef Prefab;
    // Offered for a rewarded advert.
    bool Premium = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Index", &FloorDesign::Index)
            .Field("Icon", &FloorDesign::Icon)
            .Field("KeysReward", &FloorDesign::KeysReward)
            .Field("MoneyReward", &FloorDesign::MoneyReward)
            .Field("Prefab", &FloorDesign::Prefab)
            .Field("Premium", &FloorDesign::Premium);
    }
};

// "Settings/Game/FloorDesignSettings": the views of the floor design window.
struct FloorDesignSettings {
    engine::TemplateRef FloorDesignViewPrefab;
    engine::TemplateRef FloorDesignViewPremiumPrefab;

    template <class R>
    static void Reflect(R& r) {
        r.Field("FloorDesignViewPrefab", &FloorDesignSettings::FloorDesignViewPrefab)
            .Field("FloorDesignViewPremiumPrefab", &FloorDesignSettings::FloorDesignViewPremiumPrefab);
    }
};

using FloorDesignPtr = std::shared_ptr<FloorDesign>;

}  // namespace game

namespace engine {

// A design in a list is the path of a design asset ("Templates/Construction/Designs/Plain") or the design
// itself. Each list holds its own copy of an asset, since the window numbers the designs it shows.
template <>
struct Codec<game::FloorDesignPtr> {
    static bool Read(const Json& j, game::FloorDesignPtr& out, LoadContext& ctx) {
        if (j.is_string()) {
            auto asset = Resources::Load<game::FloorDesign>(j.get<std::string>());
            if (!asset) {
                ctx.Error("no floor design \"" + j.get<std::string>() + "\"");
                out.reset();
                return false;
            }
            out = std::make_shared<game::FloorDesign>(*asset);
            return true;
        }
        auto design = std::make_shared<game::FloorDesign>();
        if (!Codec<game::FloorDesign>::Read(j, *design, ctx)) return false;
        out = std::move(design);
        return true;
    }
    static Json Write(const game::FloorDesignPtr& design) {
        return design ? Codec<game::FloorDesign>::Write(*design) : Json();
    }
};

}  // namespace engine
