/*
 * Checks the services that the game's start relies on: settings and configs read from resources,
 * application notices turned into events, component providers, and the scene-switch command. The
 * resource tests use the AppServicesTest fixture, which points the shared root at a fixture folder
 * and puts it back afterwards. The others build their own world and container, and step the world
 * wherever components have to start or be destroyed.
 */
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/foundation/app/AppSignals.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/app/Config.h"
#include "game/foundation/app/SwitchSceneCommand.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/values/ApplicationEventsTracker.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/foundation/values/UtilsInstaller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::di::Container;

// The default of 1 differs from the 4.5 and 9 in the fixture files, so a load that silently fell
// back would show.
struct DemoSettings {
    float speed = 1;
    template <class R>
    static void Reflect(R& r) {
        r.Field("speed", &DemoSettings::speed);
    }
};
// Has no file in the fixture folder; its default of 3 is what the fallback has to return.
struct MissingSettings {
    int count = 3;
    template <class R>
    static void Reflect(R& r) {
        r.Field("count", &MissingSettings::count);
    }
};
class DemoConfig : public game::Config {
public:
    int delay = 0;
    template <class R>
    static void Reflect(R& r) {
        // This Reflect hides the base's static one, so the base fields are read only because they
        // are passed on here.
        game::Config::Reflect(r);
        r.Field("delay", &DemoConfig::delay);
    }
};
// A static object, so the class is registered under its name before any test runs.
static const game::ConfigRegistration<DemoConfig> STOREYLINE_UNIQUE_NAME(configRegistration)("DemoConfig");

class AppServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(STOREYLINE_FIXTURES_DIR "/spine");
        // Assets cached under the previous root would otherwise be returned for the same paths.
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::Resources::ClearCache();
    }
};

TEST_F(AppServicesTest, SettingsLoadFromTheirFolderUnderTheClassNameAndFallBackToDefaults) {
    Container c;
    EXPECT_FLOAT_EQ(game::FromResourceSettings<DemoSettings>(c).speed, 4.5f);  // no folder: "Settings"
    // A second container keeps the two DemoSettings bindings apart. The variable shares its name
    // with the namespace, but a name before :: is never looked up as a variable, so game:: still
    // works.
    Container game;
    game::FromResourceSettings<DemoSettings>(game, "Settings/Game");
    EXPECT_FLOAT_EQ(game.Resolve<DemoSettings>().speed, 9.f);

    engine::LogCapture log;
    EXPECT_EQ(game::FromResourceSettings<MissingSettings>(c).count, 3);
    // The fallback is not silent: the path that was tried is logged.
    EXPECT_TRUE(log.Contains("Settings/MissingSettings"));
}

TEST_F(AppServicesTest, ConfigsAreBoundUnderTheirClassAndIConfigByTypeOrFileName) {
    Container c;
    engine::LogCapture log;
    auto bound = game::ResourcesConfigsSearcher::BindConfigs(c);
    // Two configs are bound; the stray file is logged below and does not count.
    EXPECT_EQ(bound.size(), 2u);
    auto configs = c.ResolveAll<game::IConfig>();
    ASSERT_EQ(configs.size(), 2u);
    std::vector<std::string> names{configs[0]->ConfigName(), configs[1]->ConfigName()};
    EXPECT_EQ(names, (std::vector<std::string>{"DemoConfig", "FirstDemo"}));
    // The default delay is 0, so the 2 was read from a file.
    EXPECT_EQ(c.ResolveAll<DemoConfig>()[1]->delay, 2);
    EXPECT_TRUE(log.Contains("Configs/Stray"));
}

// A notice reaches its listeners inside the Send or Quit call, so no step is needed before the
// check, and the events keep the order of the calls.
TEST(AppEventsTest, TheTrackerTurnsApplicationNoticesIntoEvents) {
    engine::World world;
    Container c(&world);
    c.BindInterfacesTo<game::ApplicationEventsTracker, game::IApplicationEventsTracker>().AsSingle();
    auto& tracker = c.Resolve<game::IApplicationEventsTracker>();
    std::vector<std::string> heard;
    auto a = tracker.ApplicationPause().Subscribe([&](bool p) { heard.push_back(p ? "pause" : "resume"); });
    auto b = tracker.ApplicationFocus().Subscribe([&](bool f) { heard.push_back(f ? "focus" : "blur"); });
    auto q = tracker.ApplicationQuitting().Subscribe([&] { heard.push_back("quit"); });
    world.Step(0.02f);
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    world.SendApplicationFocus(false);
    world.Quit();
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume", "blur", "quit"}));
}

struct Host : game::MonoProvided<Host> {};
static const engine::ComponentRegistration<Host> STOREYLINE_UNIQUE_NAME(hostRegistration)("SpineTestHost");

TEST(AppEventsTest, AProvidedComponentRegistersWhenItStartsAndReadsNullOnceDestroyed) {
    engine::World world;
    Container c(&world);
    // One object serves both interfaces: the component enters itself through the registry, and
    // readers see it through the provider.
    c.BindInterfacesTo<game::Provider<Host>, game::IProvider<Host>, game::IRegistry<Host>>().AsSingle();
    auto& provider = c.Resolve<game::IProvider<Host>>();
    Host* host = c.InstantiateComponentOnNewGameObject<Host>();
    // Creating the component is not enough; it registers when the next step starts it.
    EXPECT_EQ(provider.Instance(), nullptr);
    world.Step(0.02f);
    EXPECT_EQ(provider.Instance(), host);
    engine::Destroy(&host->gameObject());
    world.Step(0.02f);
    // Instance goes back to null, so callers should ask the provider each time and not keep the
    // pointer.
    EXPECT_EQ(provider.Instance(), nullptr);
}

// The subclass supplies only the name of the scene to load.
struct SwitchToExtra : game::SwitchSceneCommand {
    std::string Scene() const override { return "Game"; }
};

TEST_F(AppServicesTest, TheSceneSwitchUnloadsEverySceneButTheLoaderAndHoldsTheChainUntilLoaded) {
    engine::World world;
    Container c(&world);
    game::UtilsInstaller().Install(c);  // its routine host survives the switch
    world.CreateScene("Loader");
    world.CreateScene("Leftover");
    auto command = c.Instantiate<SwitchToExtra>();
    bool done = false;
    command->Run([&](std::exception_ptr) { done = true; });
    // Run returns while the switch is still under way; completion is reported through the
    // callback.
    EXPECT_FALSE(done);
    // The limit of ten steps turns a switch that never finishes into a failed check instead of a
    // hang.
    for (int i = 0; i < 10 && !done; ++i) world.Step(0.02f);
    EXPECT_TRUE(done);
    EXPECT_EQ(world.GetScene("Leftover"), nullptr);
    EXPECT_NE(world.GetScene("Loader"), nullptr);
    EXPECT_EQ(world.activeScene().name(), "Game");
    // The scenes created above are empty, so finding this object proves that the contents of
    // "Game" were loaded, not just a scene of that name.
    EXPECT_NE(world.Find("Ground"), nullptr);
}

}  // namespace
