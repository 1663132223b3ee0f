/*
 * Extends the common sound settings with a sound and a haptic for each gameplay moment. The
 * haptics get their defaults here, while the sounds start as plain Audio records. Reflect hands
 * the base fields and then each pair to the reflection object under fixed names. A new moment
 * therefore needs its two members and also its entry in Reflect.
 */
#pragma once

#include "game/ui/sound/SoundsSettings.h"

namespace game {

// The game's sound settings: a sound and a haptic for every moment of the game's sound map.
class HearthwickSoundSettings : public SoundsSettings {
public:
    // As with the other sounds here, the pitch range starts as 1 to 1, so Pitch() returns 1
    // without a random draw until the range is widened.
    Audio VacuumedBallSound;
    HapticTypes VacuumedBallVibro = HapticTypes::LightImpact;
    Audio DroppedGarbageBagSound;
    HapticTypes DroppedGarbageBagVibro = HapticTypes::MediumImpact;
    Audio HammerSound;
    HapticTypes HammerVibro = HapticTypes::LightImpact;
    Audio BuyingSound;
    // Success is shared with ChargeCarVibro alone; the other moments default to an impact or to
    // Selection.
    HapticTypes BuyingVibro = HapticTypes::Success;
    Audio DigGroundSound;
    HapticTypes DigGroundVibro = HapticTypes::SoftImpact;
    Audio CollectedSwimmingCircleSound;
    HapticTypes CollectedSwimmingCircleVibro = HapticTypes::LightImpact;
    Audio TakeProductSound;
    // Same default as PutProductVibro, so taking and putting feel alike unless the settings
    // differ.
    HapticTypes TakeProductVibro = HapticTypes::Selection;
    Audio PutProductSound;
    HapticTypes PutProductVibro = HapticTypes::Selection;
    Audio OldBrickSound;
    HapticTypes OldBrickVibro = HapticTypes::RigidImpact;
    Audio CutBushSound;
    HapticTypes CutBushVibro = HapticTypes::SoftImpact;
    Audio ChargeCarSound;
    HapticTypes ChargeCarVibro = HapticTypes::Success;
    Audio TakePlugCarSound;
    HapticTypes TakePlugCarVibro = HapticTypes::LightImpact;
    Audio TakeOutTrashSound;
    HapticTypes TakeOutTrashVibro = HapticTypes::MediumImpact;
    Audio SectionCompletingSound;
    HapticTypes SectionCompletingVibro = HapticTypes::MediumImpact;
    Audio AsphaltBuildingSound;
    HapticTypes AsphaltBuildingVibro = HapticTypes::MediumImpact;
    Audio GroundDestructionSound;
    // The only moment that defaults to the heavy impact.
    HapticTypes GroundDestructionVibro = HapticTypes::HeavyImpact;

    template <class R>
    static void Reflect(R& r) {
        // This Reflect hides the base's, so without the call the inherited fields would not be
        // listed for this type.
        SoundsSettings::Reflect(r);
        using S = HearthwickSoundSettings;
        // The compiler does not check the string against the member, so a rename has to change
        // both by hand. Changing a string also changes the name under which the field is known to
        // the reflection object.
        r.Field("VacuumedBallSound", &S::VacuumedBallSound).Field("VacuumedBallVibro", &S::VacuumedBallVibro);
        r.Field("DroppedGarbageBagSound", &S::DroppedGarbageBagSound)
            .Field("DroppedGarbageBagVibro", &S::DroppedGarbageBagVibro);
        r.Field("HammerSound", &S::HammerSound).Field("HammerVibro", &S::HammerVibro);
        r.Field("BuyingSound", &S::BuyingSound).Field("BuyingVibro", &S::BuyingVibro);
        r.Field("DigGroundSound", &S::DigGroundSound).Field("DigGroundVibro", &S::DigGroundVibro);
        r.Field("CollectedSwimmingCircleSound", &S::CollectedSwimmingCircleSound)
            .Field("CollectedSwimmingCircleVibro", &S::CollectedSwimmingCircleVibro);
        r.Field("TakeProductSound", &S::TakeProductSound).Field("TakeProductVibro", &S::TakeProductVibro);
        r.Field("PutProductSound", &S::PutProductSound).Field("PutProductVibro", &S::PutProductVibro);
        r.Field("OldBrickSound", &S::OldBrickSound).Field("OldBrickVibro", &S::OldBrickVibro);
        r.Field("CutBushSound", &S::CutBushSound).Field("CutBushVibro", &S::CutBushVibro);
        r.Field("ChargeCarSound", &S::ChargeCarSound).Field("ChargeCarVibro", &S::ChargeCarVibro);
        r.Field("TakePlugCarSound", &S::TakePlugCarSound).Field("TakePlugCarVibro", &S::TakePlugCarVibro);
        r.Field("TakeOutTrashSound", &S::TakeOutTrashSound).Field("TakeOutTrashVibro", &S::TakeOutTrashVibro);
        r.Field("SectionCompletingSound", &S::SectionCompletingSound)
            .Field("SectionCompletingVibro", &S::SectionCompletingVibro);
        r.Field("AsphaltBuildingSound", &S::AsphaltBuildingSound)
            .Field("AsphaltBuildingVibro", &S::AsphaltBuildingVibro);
        r.Field("GroundDestructionSound", &S::GroundDestructionSound)
            .Field("GroundDestructionVibro", &S::GroundDestructionVibro);
    }
};

}  // namespace game
