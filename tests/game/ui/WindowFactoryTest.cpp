/*
 * Drives the window factory against a live world: windows are opened by type or by template name,
 * closed by type, and checked through their parent transform, their events and the list of opened
 * windows. Most tests first call MakeSceneRoot(), because the factory places windows under a root
 * of the requested type. One test leaves that call out to reach the default root. Opening and
 * unlisting are checked right after the call, while destruction needs a world step.
 */
#include "WindowsFixture.h"

#include "game/ui/windows/UIBackground.h"

#include <stdexcept>

namespace windowstest {

// These are static objects, so the names are registered before a test body runs. NoSuchWindow is
// left without a registration, as its test needs a type that cannot be created.
static const ComponentRegistration<TestWindow> STOREYLINE_UNIQUE_NAME(testWindowRegistration)("TestWindow");
static const ComponentRegistration<TestSubWindow> STOREYLINE_UNIQUE_NAME(testSubWindowRegistration)("TestSubWindow");
static const ComponentRegistration<TestModal> STOREYLINE_UNIQUE_NAME(testModalRegistration)("TestModal");

using WindowFactoryTest = WindowsFixture;

TEST_F(WindowFactoryTest, OpensByTypeUnderTheRootAndListsInOpeningOrder) {
    UIRoot* root = MakeSceneRoot();
    auto* first = factory->CreateWindow<TestWindow>(UIRootType::Local);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().parent(), &root->WindowsParent());
    // The instant fader opened it before it was listed.
    EXPECT_FALSE(first->IsOpening());
    EXPECT_EQ(first->openedCalls, 1);
    factory->CreateWindow<TestSubWindow>(UIRootType::Local);
    // Asking for a type that is already open gives a second instance; the factory does not hand
    // back the first.
    auto* second = factory->CreateWindow<TestWindow>(UIRootType::Local);
    EXPECT_NE(first, second);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"TestWindow", "TestSubWindow", "TestWindow"}));

    auto* popUp = factory->CreateWindow<TestWindow>(UIRootType::Local);  // same class, any template
    EXPECT_EQ(popUp->transform().parent(), &root->WindowsParent());
}

// TestSubWindow derives from TestWindow, so closing TestWindow takes both. The subclass was opened
// last, so its Closing event comes first: "b", then "a". TestModal comes from another base and
// stays open.
TEST_F(WindowFactoryTest, ClosingByTypeTakesSubclassesNewestFirstAndUnlistsAtOnce) {
    MakeSceneRoot();
    std::vector<std::string> order;
    auto* a = factory->CreateWindow<TestWindow>(UIRootType::Local);
    auto* b = factory->CreateWindow<TestSubWindow>(UIRootType::Local);
    auto* modal = factory->CreateWindow<TestModal>(UIRootType::Local);
    auto ca = a->Closing.Subscribe([&] { order.push_back("a"); });
    auto cb = b->Closing.Subscribe([&] { order.push_back("b"); });
    // Refs are used here because they compare equal to null once the window is destroyed, which a
    // raw pointer cannot show.
    Ref<Window> refA(a), refModal(modal);

    factory->CloseWindow<TestWindow>();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"TestModal"});
    // The list was already checked before this step: unlisting belongs to the close call, while
    // destruction is seen only after the world has advanced.
    world.Step(0.05f);
    EXPECT_EQ(refA, nullptr);
    EXPECT_NE(refModal, nullptr);

    factory->CloseWindow<TestSubWindow>();  // none open: nothing happens
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"TestModal"});
}

TEST_F(WindowFactoryTest, AMissingTemplateThrowsTheFrameworkMessageAndMakesNothing) {
    MakeSceneRoot();
    // Counted after the scene root is made, so the only thing that can change the number is the
    // failing create. A half-built window left behind would raise it.
    size_t objects = world.AllObjects().size();
    try {
        factory->CreateWindow<NoSuchWindow>(UIRootType::Local);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "There`s no prefab for NoSuchWindow");
    }
    EXPECT_EQ(world.AllObjects().size(), objects);
    EXPECT_TRUE(factory->OpenedWindows().empty());
}

TEST_F(WindowFactoryTest, WithoutASceneRootTheDefaultRootIsBuiltOnceAndUsed) {
    // There is no MakeSceneRoot() here. The first create has to bring in a root, and the second
    // has to find that one again: same parent, and still a single UIRoot in the world.
    auto* a = factory->CreateWindow<TestWindow>(UIRootType::Local);
    auto* b = factory->CreateWindow<TestWindow>(UIRootType::Local);
    ASSERT_NE(a->transform().parent(), nullptr);
    EXPECT_EQ(a->transform().parent()->gameObject().name(), "Windows");
    EXPECT_EQ(a->transform().parent(), b->transform().parent());
    EXPECT_EQ(world.FindObjectsOfType<UIRoot>().size(), 1u);
    // No root of that type anywhere: a clear error, not a window under nothing.
    EXPECT_THROW(factory->CreateWindow<TestWindow>(UIRootType::Global), std::runtime_error);
}

TEST_F(WindowFactoryTest, PopUpsGoUnderThePopUpParent) {
    UIRoot* root = MakeSceneRoot();
    // "TestPopUp" is a TestWindow template flagged as pop-up; open it by its template name.
    Window* w = factory->CreateWindowNamed("TestPopUp", UIRootType::Local, false,
                                           [](GameObject& go) -> Window* { return go.GetComponent<TestWindow>(); });
    // The parent follows from the template, not from the class: a TestWindow opened by type goes
    // under WindowsParent().
    EXPECT_EQ(w->transform().parent(), &root->PopUpsParent());
}

TEST_F(WindowFactoryTest, TheBackgroundSitsBehindTheWindowAndItsFirstClickCloses) {
    MakeSceneRoot();
    auto* plain = factory->CreateWindow<TestWindow>(UIRootType::Local);
    EXPECT_EQ(plain->transform().parent()->childCount(), 1);  // no background asked for

    auto* modal = factory->CreateWindow<TestModal>(UIRootType::Local);
    Transform* parent = modal->transform().parent();
    // Three children: the plain window, the modal and the modal's background.
    ASSERT_EQ(parent->childCount(), 3);
    // The background is a sibling of the window, not its child, and sits exactly one index below
    // it.
    Transform* background = parent->GetChild(modal->transform().GetSiblingIndex() - 1);
    auto* ui = background->gameObject().GetComponent<UIBackground>();
    ASSERT_NE(ui, nullptr);
    // Lets the 0.2 s fade-in finish, so the tap meets a fully opened window.
    Wait(0.4f);

    // A tap beside the window reaches the background, which closes the window and goes away at once.
    auto& canvas = world.Service<CanvasSystem>();
    EXPECT_TRUE(canvas.Tap({50, 50}));
    EXPECT_TRUE(modal->IsClosing());
    // No step has run since the tap, so the background must be switched off within the click
    // itself and not when the fade-out ends.
    EXPECT_FALSE(background->gameObject().activeSelf());
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"TestWindow"});
    EXPECT_FALSE(canvas.Tap({50, 50}));  // nothing left there to take it
    ui->Click();  // a second click is ignored
}

}  // namespace windowstest
