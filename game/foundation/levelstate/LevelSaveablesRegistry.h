#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <string_view>
#include <vector>

namespace game {

// Logs one error line for each id that two saveable objects under root share (they would share one
// stored state, and one of them would take the other's); where names the file or area. The number of
// ids shared.
int ReportSharedSaveableIds(engine::GameObject& root, std::string_view where);

// The per-level saveable objects of one level area, found in tree order, inactive ones included.
class LevelSaveablesRegistry : public engine::Component {
public:
    void FindSaveables();
    bool found() const { return found_; }
    // The objects found by the last FindSaveables that still exist.
    std::vector<ILevelSaveable*> LevelSaveable() const;

private:
    std::vector<engine::Ref<engine::Component>> saveables_;
    bool found_ = false;
};

}  // namespace game
