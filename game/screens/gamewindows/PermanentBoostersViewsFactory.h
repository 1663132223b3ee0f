#pragma once

#include "engine/core/Reflection.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/economy/boosters/PermanentBoostersSettings.h"

namespace engine {
class Transform;
}
namespace engine::di {
class Container;
}

namespace game {

class PermanentBoosterView;

// Makes the view of one offered booster from the settings' view template, with the kind's icon, text and
// current level.
class PermanentBoostersViewsFactory {
public:
    explicit PermanentBoostersViewsFactory(engine::di::Container& container) : container_(container) {}

    // Null (logged) when the template has no PermanentBoosterView.
    PermanentBoosterView* Create(engine::Transform& parent, const PermanentBoosterValue& booster);

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&PermanentBoostersViewsFactory::Settings).Inject(&PermanentBoostersViewsFactory::System);
    }

    PermanentBoostersSettings* Settings = nullptr;
    IPermanentBoostersSystem* System = nullptr;

private:
    engine::di::Container& container_;
};

}  // namespace game
