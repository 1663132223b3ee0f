/*
 * Checks the two factories that build list entries for the floor design and permanent booster
 * windows. The fixture switches from the test templates to the shipped resources, binds the
 * settings and a fixed booster system, and starts the container. Each test then resolves a
 * factory, creates views under a plain parent object and reads back what the view was given and
 * what it shows.
 */
#include "tests/game/ui/WindowsFixture.h"

#include "engine/canvas/Graphic.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/screens/gamewindows/FloorDesignViewsFactory.h"
#include "game/screens/gamewindows/FloorDesignWindow.h"
#include "game/screens/gamewindows/PermanentBoostersViewsFactory.h"
#include "game/screens/gamewindows/PermanentBoostersWindow.h"
#include "game/screens/gamewindows/WindowViewsBindings.h"

using namespace windowstest;

namespace {

// Owns only a speed booster, at level 4.
struct OwnsSpeed : IPermanentBoostersSystem {
    PermanentBoostersMap map;
    const PermanentBoostersMap& Boosters() const override { return map; }
    PermanentBoosterDropped Roll(int) override { return {}; }
    void AddPermanentBooster(int, const PermanentBoosterValue&) override {}
    engine::Future<std::optional<PermanentBoosterDropped>> WatchAdToRoll(int) override { return {}; }
    float GetBoostedValueFor(PermanentBoosterType) const override { return 0; }
    // The levels differ on purpose: 4 for MoveSpeed and 1 for the other types, so a view that
    // asked for the wrong type would show the wrong number.
    int GetLevelOf(PermanentBoosterType type) const override { return type == PermanentBoosterType::MoveSpeed ? 4 : 1; }
    engine::Event<>& BoostersChanged() override { return changed; }
    int BoostersCountFor(int) override { return 3; }
    engine::Event<> changed;
};

// Both factories as the game binds them, on the shipped settings and view templates.
class WindowViewsFactories : public WindowsFixture {
protected:
    // The base constructor has already pointed Resources at the test templates, so the root is set
    // again and the cache cleared before the settings are loaded. The base destructor puts the
    // earlier root back.
    WindowViewsFactories() {
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        Resources::ClearCache();
        FromResourceSettings<FloorDesignSettings>(container, "Settings/Game");
        FromResourceSettings<PermanentBoostersSettings>(container, "Settings/Game");
        // Bound by reference to the member, which is constructed before this body runs. The cast
        // selects the interface type that the binding is made for.
        container.Bind<IPermanentBoostersSystem>().FromInstance(static_cast<IPermanentBoostersSystem&>(boosters));
        BindWindowViewsFactories(container);
        // Comes after the bindings, so that the container starts with the settings, the booster
        // system and the factories in place.
        container.Start();
        parent = &GameObject::Create("Views")->transform();
    }
    // An unassigned text reads as "?", so a template without it fails the comparison instead of
    // dereferencing null.
    static std::string TextOf(const Ref<Text>& text) { return text ? text->text() : "?"; }

    OwnsSpeed boosters;
    Transform* parent = nullptr;
};

TEST_F(WindowViewsFactories, AFloorDesignGetsThePremiumViewOnlyWhenItCostsAnAdvert) {
    auto& factory = container.Resolve<FloorDesignViewsFactory>();
    const auto& settings = container.Resolve<FloorDesignSettings>();
    for (bool premium : {false, true}) {
        auto design = std::make_shared<FloorDesign>();
        design->Premium = premium;
        FloorDesignView* view = factory.Create(*parent, design);
        ASSERT_NE(view, nullptr);
        const auto& expected = premium ? settings.FloorDesignViewPremiumPrefab : settings.FloorDesignViewPrefab;
        // A view is named after the last part of its template path: "A/B" gives "B". Without a
        // slash, rfind returns npos, adding 1 wraps to 0, and the whole path is used.
        EXPECT_EQ(view->gameObject().name(), expected.path.substr(expected.path.rfind('/') + 1));
        EXPECT_EQ(view->transform().parent(), parent);
        // Compares shared pointers, so the view must hold this very design and not an equal copy.
        EXPECT_EQ(view->Design, design);
    }
}

TEST_F(WindowViewsFactories, ABoosterViewShowsItsKindAndTheKindsLevel) {
    auto& factory = container.Resolve<PermanentBoostersViewsFactory>();
    PermanentBoosterView* speed = factory.Create(*parent, {PermanentBoosterType::MoveSpeed, 0.1f, 10});
    PermanentBoosterView* building = factory.Create(*parent, {PermanentBoosterType::Building, 0.1f, 10});
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(speed->Booster.Type, PermanentBoosterType::MoveSpeed);
    EXPECT_EQ(TextOf(speed->Description), "Walk faster");
    // The 4 comes from OwnsSpeed::GetLevelOf; the value passed to Create carries only the type,
    // 0.1 and 10.
    EXPECT_EQ(TextOf(speed->LevelText), "Level 4");
    EXPECT_EQ(TextOf(building->LevelText), "Level 1") << "a kind never chosen";
    EXPECT_EQ(building->Icon->sprite, "booster-building");
}

}  // namespace
