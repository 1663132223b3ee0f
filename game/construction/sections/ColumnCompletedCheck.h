#pragma once

#include "game/animations/BuildingParticlesSettings.h"
#include "game/unit/player/SectionCompletedCheck.h"

namespace game {

// The column check of the shipped game: it holds its chain for the column particles' delay.
class ColumnCompletedCheck : public ColumnCompletedCheckOf<BuildingParticlesSettings> {};

}  // namespace game
