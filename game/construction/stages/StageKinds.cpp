#include "game/construction/stages/StageKinds.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "game/construction/sections/ISection.h"
#include "game/ui/hints/Hint.h"

namespace game {

static const engine::ComponentRegistration<FloorStage> STOREYLINE_UNIQUE_NAME(floorRegistration)("FloorStage");
static const engine::ComponentRegistration<WindowsStage> STOREYLINE_UNIQUE_NAME(windowsRegistration)("WindowsStage");
static const engine::ComponentRegistration<AsphaltStage> STOREYLINE_UNIQUE_NAME(asphaltRegistration)("AsphaltStage");
static const engine::ComponentRegistration<WallsStage> STOREYLINE_UNIQUE_NAME(wallsRegistration)("WallsStage");
static const engine::ComponentRegistration<ColumnsStage> STOREYLINE_UNIQUE_NAME(columnsRegistration)("ColumnsStage");

void ColumnsStage::OnSectionCompleted(ISection& section) {
    // The finishing column already reads complete, so the count is its own rank. Columns past the
    // names keep theirs: a repeated name would report the last rank twice.
    const int rank = CompletedSectionsCount();
    if (rank >= 1 && rank <= static_cast<int>(sectionNames.size()))
        section.Transform().gameObject().SetName(sectionNames[rank - 1]);
    Stage::OnSectionCompleted(section);
}

}  // namespace game
