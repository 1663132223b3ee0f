#pragma once

#include "engine/core/Reflection.h"
#include "game/rewards/leveling/PlayerLevelingSettings.h"
#include "game/foundation/save/Saveable.h"

#include <string>

namespace game {

// "PlayerLeveling".
struct PlayerLevelingSave : ISaveComponent {
    int Level = 1;
    int ExperienceProgress = 0;
    int ExperienceGoal = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Level", &PlayerLevelingSave::Level);
        r.Field("ExperienceProgress", &PlayerLevelingSave::ExperienceProgress);
        r.Field("ExperienceGoal", &PlayerLevelingSave::ExperienceGoal);
    }
};

// Keeps the player's level across runs; level resets never touch it. It is written whenever anything
// else saves.
class PlayerLevelingSaver : public SaveableComponent<PlayerLevelingSave> {
public:
    template <class R>
    static void Reflect(R& r) {
        SaveableComponent<PlayerLevelingSave>::Reflect(r);
        r.Inject(&PlayerLevelingSaver::Settings);
    }

    // Level 1 with the level-1 row's goal.
    PlayerLevelingSave PrepareInitialSave() override;
    PlayerLevelingSave Serialize() override { return save_; }
    void Deserialize(const PlayerLevelingSave& record, SaveTime) override { save_ = record; }
    std::string SaveableName() const override { return "PlayerLevelingSaver"; }

    PlayerLevelingSave& Save() { return save_; }

    PlayerLevelingSettings* Settings = nullptr;

private:
    PlayerLevelingSave save_;
};

}  // namespace game
