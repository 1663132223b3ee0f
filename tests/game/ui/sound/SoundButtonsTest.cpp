/*
 * Checks that components placed beside a Button or a Dropdown turn clicks and choices into sounds
 * and haptics. They are created through the container, and their results are read back through the
 * fixture as clip names and recorded haptic events.
 */
#include "engine/canvas/Selectable.h"
#include "game/ui/sound/TapSound.h"
#include "game/ui/sound/TapVibrationButton.h"
#include "game/ui/sound/VibrationDebugComponent.h"
#include "tests/game/ui/sound/SoundsFixture.h"

namespace soundstest {

TEST_F(SoundsFixture, TapButtonsPlayTheTapOrTheirOwnSoundAndVibrationButtonsTheirHaptic) {
    Start();
    auto* go = GameObject::Create("Buttons");
    auto* button = go->AddComponent<Button>();
    container.InstantiateComponent<TapSoundButton>(*go);
    auto* own = container.InstantiateComponent<TapSoundButton>(*GameObject::Create("Own"));
    auto* ownButton = own->gameObject().AddComponent<Button>();
    own->overrideSound = Audio{AudioClip::Load("Sounds/Buying")};
    auto* preset = container.InstantiateComponent<PresetVibrationButton>(*go);
    preset->vibrationType = HapticPreset::Warning;
    world.Step(0.02f);

    button->Click();
    ownButton->Click();
    EXPECT_EQ(SoundClips(), (std::vector<std::string>{"Sounds/Tap", "Sounds/Buying"}));
    // The first click gives two events, one from each component on that object, and the second
    // click gives one: 2 + 1 = 3.
    ASSERT_EQ(Felt().size(), 3u);
    // The warning is felt first although its component was put on the object after the tap
    // component, so component order alone does not predict the order of events.
    EXPECT_EQ(Felt()[0].preset, HapticPreset::Warning) << "listeners in the order they were added";
    EXPECT_EQ(Felt()[1].preset, HapticPreset::LightImpact) << "the tap haptic";
    EXPECT_EQ(Felt()[2].preset, HapticPreset::LightImpact);
}

TEST_F(SoundsFixture, TheHapticDebugListOffersEveryPresetStartingAtNoneAndPlaysTheChosenOne) {
    Start();
    auto* go = GameObject::Create("Debug");
    auto* dropdown = go->AddComponent<Dropdown>();
    auto* debug = container.InstantiateComponent<VibrationDebugComponent>(*go);
    ASSERT_EQ(dropdown->options.size(), kHapticPresetNames.size());
    EXPECT_EQ(dropdown->options[static_cast<size_t>(dropdown->value())], "None");
    // Entry 6 of the list is HeavyImpact, which the log line and the recorded preset both have to
    // confirm.
    dropdown->SetValue(6);
    LogCapture log;
    debug->InvokeSelectedHaptic();
    EXPECT_TRUE(log.Contains("Invoking HapticType: HeavyImpact"));
    ASSERT_EQ(Felt().size(), 1u);
    EXPECT_EQ(Felt()[0].preset, HapticPreset::HeavyImpact);
}

}  // namespace soundstest
