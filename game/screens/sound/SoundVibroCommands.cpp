/*
 * Each command forwards to one moment of the injected game sounds, which must be set before
 * Execute runs.
 */
#include "game/screens/sound/SoundVibroCommands.h"

#include "game/screens/sound/HearthwickGameSounds.h"

namespace game {

void BuildingSoundVibroCommand::Execute() { GameSounds->SectionCompleting(); }
void AsphaltBuildingSoundVibroCommand::Execute() { GameSounds->AsphaltBuild(); }
void GroundDestructionSoundVibroCommand::Execute() { GameSounds->GroundDestructed(); }

}  // namespace game
