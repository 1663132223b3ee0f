/*
 * Plays one sound and one haptic for each gameplay moment. Initialize picks the settings and binds
 * signal types to pairs of settings fields; when a signal fires, Moment reads both fields and
 * plays them. Three more moments are called directly instead of through the bus, and they too need
 * Initialize to have run, because it sets data_.
 */
#include "game/screens/sound/HearthwickGameSounds.h"

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "game/activities/vehicles/OldBrickDestructed.h"
#include "game/construction/digging/DigGround.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/unit/player/PlayerSignals.h"

namespace game {

static const SoundsSettingsKind<HearthwickSoundSettings> kind("HearthwickSoundSettings");

void HearthwickGameSounds::Initialize() {
    GameSounds::Initialize();
    // The cast gives null both for missing settings and for settings of another type, so the
    // fallback covers the two cases.
    data_ = dynamic_cast<const HearthwickSoundSettings*>(SoundSettings);
    if (!data_) {
        engine::Log::Error("The sound settings are not HearthwickSoundSettings; the game's moments play nothing");
        // Static, because data_ keeps pointing at it after this method returns; with it data_ is
        // never null once Initialize is done.
        static const HearthwickSoundSettings silent;
        data_ = &silent;
    }
    using S = HearthwickSoundSettings;
    // The pairs are pointers to members, not values, so the fields are read from data_ each time a
    // moment plays.
    On<PlayerVacuumedBall>(&S::VacuumedBallSound, &S::VacuumedBallVibro);
    On<PlayerDroppedGarbageBag>(&S::DroppedGarbageBagSound, &S::DroppedGarbageBagVibro);
    On<PlayerBuild>(&S::HammerSound, &S::HammerVibro);
    On<BuyCompleted>(&S::BuyingSound, &S::BuyingVibro);
    On<DigGround>(&S::DigGroundSound, &S::DigGroundVibro);
    On<PlayerCollectedSwimmingCircle>(&S::CollectedSwimmingCircleSound, &S::CollectedSwimmingCircleVibro);
    On<PlayerTakeProduct>(&S::TakeProductSound, &S::TakeProductVibro);
    On<PlayerPutProduct>(&S::PutProductSound, &S::PutProductVibro);
    On<OldBrickDestructed>(&S::OldBrickSound, &S::OldBrickVibro);
    On<PlayerStarCutBush>(&S::CutBushSound, &S::CutBushVibro);
    On<PlayerChargedCar>(&S::ChargeCarSound, &S::ChargeCarVibro);
    On<PlayerTakePlugCar>(&S::TakePlugCarSound, &S::TakePlugCarVibro);
    On<PlayerTakeOutTrash>(&S::TakeOutTrashSound, &S::TakeOutTrashVibro);
}

template <class S>
void HearthwickGameSounds::On(SoundField sound, VibroField vibro) {
    // The handler takes no argument: a signal's contents have no effect on what plays. The stored
    // connection keeps the subscription.
    subscriptions_.push_back(SignalBus_->Subscribe<S>([this, sound, vibro] { Moment(sound, vibro); }));
}

void HearthwickGameSounds::Moment(SoundField sound, VibroField vibro) {
    Play(data_->*sound);
    Haptic(data_->*vibro);
}

void HearthwickGameSounds::SectionCompleting() {
    Moment(&HearthwickSoundSettings::SectionCompletingSound, &HearthwickSoundSettings::SectionCompletingVibro);
}

void HearthwickGameSounds::AsphaltBuild() {
    Moment(&HearthwickSoundSettings::AsphaltBuildingSound, &HearthwickSoundSettings::AsphaltBuildingVibro);
}

void HearthwickGameSounds::GroundDestructed() {
    Moment(&HearthwickSoundSettings::GroundDestructionSound, &HearthwickSoundSettings::GroundDestructionVibro);
}

}  // namespace game
