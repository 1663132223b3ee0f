/*
 * Checks that a component made or filled through a container has its dependency before Awake runs,
 * whether it is added to an object, injected by hand, built from a JSON template or resolved from
 * a binding. ScoreView is the probe: Awake copies the points of its injected score, so 7 means the
 * score was there, -1 that it was still null and -2 that Awake never ran. The world is made before
 * the container that is given its address, and so outlives it.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"

#include <gtest/gtest.h>

namespace {

using engine::di::Container;

struct IScore {
    virtual ~IScore() = default;
    virtual int Points() = 0;
};
struct Score : IScore {
    int Points() override { return 7; }
};

// Records what it saw when it woke, so the tests can tell injection came first.
class ScoreView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("label", &ScoreView::label).Inject(&ScoreView::score_);
    }
    void Awake() override { pointsAtAwake = score_ ? score_->Points() : -1; }
    std::string label;
    int pointsAtAwake = -2;

private:
    IScore* score_ = nullptr;
};
// Ties the class to the type name that the JSON template below uses.
static const engine::ComponentRegistration<ScoreView> STOREYLINE_UNIQUE_NAME(registration)("DiTestScoreView");

TEST(ComponentInjectionTest, AddedComponentsAreInjectedBeforeAwake) {
    engine::World world;
    Container c(&world);
    c.Bind<IScore>().To<Score>().AsSingle();
    auto* go = engine::GameObject::Create("Holder");
    auto* view = c.InstantiateComponent<ScoreView>(*go);
    EXPECT_EQ(view->pointsAtAwake, 7);
    auto* own = c.InstantiateComponentOnNewGameObject<ScoreView>();
    EXPECT_EQ(own->gameObject().name(), "ScoreView");
    EXPECT_EQ(own->pointsAtAwake, 7);
}

TEST(ComponentInjectionTest, InjectingAnExistingComponentOffersTheExtraArguments) {
    engine::World world;
    Container c(&world);
    Score offered;
    // Offered as IScore because that is the type score_ asks for; nothing is bound here, so this
    // argument is the only source.
    IScore& asInterface = offered;
    auto* go = engine::GameObject::Create("Plain");
    // The inactive object holds Awake back until the injection is done.
    go->SetActive(false);
    auto* view = go->AddComponent<ScoreView>();
    c.Inject(*view, engine::di::ExtraArgs::Of(asInterface));
    go->SetActive(true);
    EXPECT_EQ(view->pointsAtAwake, 7);
}

TEST(ComponentInjectionTest, TemplatesAreInjectedThroughTheContainerBeforeAwake) {
    engine::World world;
    Container c(&world);
    c.Bind<IScore>().To<Score>().AsSingle();
    engine::Json doc = engine::Json::parse(R"({
        "name": "Board",
        "children": [{"name": "Row", "components": [{"type": "DiTestScoreView", "fields": {"label": "row"}}]}]
    })");
    engine::InstantiateOptions options;
    options.injector = &c;
    auto* root = engine::InstantiateJson(doc, "test/Board", options);
    ASSERT_NE(root, nullptr);
    auto* view = root->GetComponentInChildren<ScoreView>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->label, "row");
    EXPECT_EQ(view->pointsAtAwake, 7);
}

TEST(ComponentInjectionTest, ComponentBindingsMakeTheirOwnObjectAndMissingDependenciesThrow) {
    engine::World world;
    Container c(&world);
    c.Bind<IScore>().To<Score>().AsSingle();
    c.Bind<ScoreView>().AsSingle();
    ScoreView& view = c.Resolve<ScoreView>();
    EXPECT_EQ(view.pointsAtAwake, 7);
    EXPECT_EQ(&c.Resolve<ScoreView>(), &view);

    world.UnloadScene(world.activeScene());  // a scene switch does not take the single with it
    EXPECT_FALSE(view.destroyed());
    EXPECT_EQ(c.Resolve<ScoreView>().pointsAtAwake, 7);

    // Nothing is bound in this container, so score_ cannot be filled and the call throws instead
    // of leaving it null.
    Container empty(&world);
    auto* go = engine::GameObject::Create("Bare");
    EXPECT_THROW(empty.InstantiateComponent<ScoreView>(*go), engine::di::BindingError);
}

}  // namespace
