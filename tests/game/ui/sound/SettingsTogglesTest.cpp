/*
 * Checks that the three toggles of the settings window prefab drive the music, sound and vibration
 * switches with the sense reversed. Open starts the fixture's services, subscribes to
 * SettingsChanged and only then builds the window, so a signal sent while the window shows its
 * stored state would land in fired. The tests click toggles by name and compare the switches,
 * stored strings, mixer levels and recorded signals.
 */
#include "engine/canvas/Selectable.h"
#include "game/ui/sound/SettingsToggle.h"
#include "tests/game/ui/sound/SoundsFixture.h"

namespace soundstest {

// The shipped settings window's three toggles, inverted: a toggle that is on means the switch is off.
class SettingsTogglesTest : public SoundsFixture {
protected:
    void Open() {
        Start();
        changed_ = bus->Subscribe<SettingsChanged>([this](SettingsChanged& s) { fired.push_back(s); });
        window = container.InstantiatePrefab("UI/SettingsWindow");
        ASSERT_TRUE(window);
        world.Step(0.02f);
    }
    Toggle& ToggleOf(const char* name) {
        auto* t = window->transform().Find(name);
        EXPECT_TRUE(t) << name;
        return *t->gameObject().GetComponent<Toggle>();
    }

    GameObject* window = nullptr;
    std::vector<SettingsChanged> fired;

private:
    Connection changed_;
};

TEST_F(SettingsTogglesTest, ToggleOnTurnsItsSwitchOffStoresItAndReportsIt) {
    // Written before Open, because Open starts the services that have to find the stored value.
    Prefs::SetString("local:vibrations", "False");
    Open();
    EXPECT_FALSE(ToggleOf("MusicToggle").isOn());
    EXPECT_FALSE(ToggleOf("SoundToggle").isOn());
    EXPECT_TRUE(ToggleOf("VibrationToggle").isOn()) << "vibration was stored off";
    EXPECT_TRUE(fired.empty()) << "showing the stored state changes nothing";

    ToggleOf("MusicToggle").Click();
    EXPECT_FALSE(sounds->MusicEnabled());
    EXPECT_EQ(Stored("music"), "False");
    EXPECT_FLOAT_EQ(Mixer("music"), -80);
    ToggleOf("SoundToggle").Click();
    EXPECT_FLOAT_EQ(Mixer("sound"), -80);
    ToggleOf("VibrationToggle").Click();
    EXPECT_TRUE(vibrations->Enabled());

    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0].Type, SettingsType::Music);
    // State carries the switch and not the toggle: music's toggle went from off to on, so its
    // signal says false, while vibration's went from on to off and says true.
    EXPECT_FALSE(fired[0].State);
    EXPECT_EQ(fired[1].Type, SettingsType::Sound);
    EXPECT_EQ(fired[2].Type, SettingsType::Vibration);
    EXPECT_TRUE(fired[2].State);
}

TEST_F(SettingsTogglesTest, EveryToggleTapsWithTheSwitchesOfTheMomentAfterItsChange) {
    Open();
    ToggleOf("VibrationToggle").Click();  // vibration off: the tap is heard, not felt
    ToggleOf("MusicToggle").Click();
    EXPECT_EQ(SoundClips(), (std::vector<std::string>{"Sounds/Tap", "Sounds/Tap"}));
    EXPECT_TRUE(Felt().empty());
}

}  // namespace soundstest
