#include "game/foundation/levelstate/LevelSaveablesRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<LevelSaveablesRegistry> registration("LevelSaveablesRegistry");

void LevelSaveablesRegistry::FindSaveables() {
    saveables_.clear();
    for (auto* s : gameObject().GetComponentsInChildren<ILevelSaveable>(true))
        if (auto* c = dynamic_cast<engine::Component*>(s)) saveables_.emplace_back(c);
    found_ = true;
}

std::vector<ILevelSaveable*> LevelSaveablesRegistry::LevelSaveable() const {
    std::vector<ILevelSaveable*> out;
    for (auto& ref : saveables_)
        if (auto* c = ref.Get(); c && !c->destroyed())
            if (auto* s = dynamic_cast<ILevelSaveable*>(c)) out.push_back(s);
    return out;
}

}  // namespace game
