#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/activities/ActivityBindings.h"
#include "game/activities/pool/SwimmingCircleFactory.h"
#include "game/modules/SettingsInstaller.h"
#include "game/foundation/pools/PoolsInstaller.h"
#include "game/residents/resident/EmotionPool.h"
#include "game/residents/resident/FlatResidentFactory.h"
#include "game/residents/resident/FlatResidentSettings.h"
#include "game/residents/resident/ResidentBindings.h"
#include "game/residents/resident/ResidentEmotions.h"
#include "game/residents/resident/ResidentFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace activitiestest {

struct Marker {};

// Says whether it was injected before Awake, which only a made-through-the-container object is.
class FactoryTestProbe : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&FactoryTestProbe::marker);
    }
    void Awake() override {
        injectedBeforeAwake = marker != nullptr;
        ++alive;
    }
    void OnDestroy() override { --alive; }
    static inline int alive = 0;
    Marker* marker = nullptr;
    bool injectedBeforeAwake = false;
};
static const engine::ComponentRegistration<FactoryTestProbe> STOREYLINE_UNIQUE_NAME(probe)("FactoryTestProbe");

class ActivityFactoriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(STOREYLINE_FIXTURES_DIR) / "activities");
        container.BindInstance(marker);
        // A ring pays through the signal bus.
        engine::di::InstallSignalBus(container);
        game::BindSwimmingCircleFactory(container);
        game::BindResidentFactory(container);
        container.Start();
    }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(previousRoot_);
    }

    engine::World world;
    engine::di::Container container{&world};
    Marker marker;
    std::filesystem::path previousRoot_;
};

// Each factory makes its object from the template it is given (or its settings name), injected and
// placed; a template that is missing, empty or not of the factory's kind makes nothing, with one line.
TEST_F(ActivityFactoriesTest, EachFactoryMakesItsObjectFromItsTemplateAndNothingFromABadOne) {
    FactoryTestProbe::alive = 0;
    auto* parent = engine::GameObject::Create("Parent");
    parent->transform().SetPosition({0, 5, 0});
    game::FlatResidentSettings flatSettings;
    game::FlatResidentFactory flatFactory(container, flatSettings);
    // Each maker is handed a template path and answers the object it made, if any.
    struct Case {
        const char* factory;
        std::function<engine::Component*(const std::string&)> make;
        engine::Vector3 position;  // where the made object must stand
    } cases[] = {
        {"SwimmingCircleFactory",
         [&](const std::string& path) -> engine::Component* {
             return container.Resolve<game::SwimmingCircleFactory>().Create(
                 {path}, {1, 2, 3}, engine::Quaternion(1, 0, 0, 0), &parent->transform());
         },
         {1, 2, 3}},
        {"ResidentFactory",
         [&](const std::string& path) -> engine::Component* {
             return container.Resolve<game::IResidentFactory>().Create({path});
         },
         {0, 0, 0}},
        {"FlatResidentFactory",
         [&](const std::string& path) -> engine::Component* {
             flatSettings.FlatResidentPrefab.path = path;
             return flatFactory.Create({4, 0, -2}, &parent->transform());
         },
         {4, 0, -2}},
    };
    const char* goodTemplates[] = {"Templates/Ring", "Templates/Resident", "Templates/FlatResident"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.factory);
        engine::Component* made = c.make(goodTemplates[i]);
        ASSERT_NE(made, nullptr);
        auto* probeOf = made->gameObject().GetComponent<FactoryTestProbe>();
        ASSERT_NE(probeOf, nullptr);
        EXPECT_TRUE(probeOf->injectedBeforeAwake);
        EXPECT_NEAR(glm::distance(made->transform().position(), c.position), 0, 1e-4f);

        // The resources report a missing file once, so each factory asks for a missing file of its own.
        const std::string missing = std::string("Templates/Missing") + c.factory;
        for (const std::string& bad : {missing, std::string(), std::string("Templates/Plain")}) {
            SCOPED_TRACE("template \"" + bad + "\"");
            const int errors = engine::Log::ErrorCount();
            EXPECT_EQ(c.make(bad), nullptr);
            EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
        }
    }
    world.Step(0.02f);
    EXPECT_EQ(FactoryTestProbe::alive, 3) << "a template of the wrong kind leaves nothing behind";
}

}  // namespace activitiestest
