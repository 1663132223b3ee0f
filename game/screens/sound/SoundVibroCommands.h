#pragma once

#include "game/foundation/commands/Command.h"

namespace game {

class ISounds;
class HearthwickGameSounds;

// A chain step that plays one of the game's moments; it never holds the chain.
class SoundVibroCommand : public LockableCommand {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&SoundVibroCommand::Sounds).Inject(&SoundVibroCommand::GameSounds);
    }

protected:
    ISounds* Sounds = nullptr;
    HearthwickGameSounds* GameSounds = nullptr;
};

class BuildingSoundVibroCommand : public SoundVibroCommand {
public:
    void Execute() override;
};
class AsphaltBuildingSoundVibroCommand : public SoundVibroCommand {
public:
    void Execute() override;
};
class GroundDestructionSoundVibroCommand : public SoundVibroCommand {
public:
    void Execute() override;
};

}  // namespace game
