/*
 * Exercises the queue that opens windows one after another, and the commands and button that
 * request them. The queue moves on when the open window starts closing, so a close call made by a
 * test also opens the next window before it returns. That is why the tests can compare OpenNames()
 * right after closing, without stepping the world. ApplicantCount() tells how many requests the
 * queue still holds.
 */
#include "WindowsFixture.h"

#include "engine/canvas/Selectable.h"
#include "engine/core/Log.h"
#include "game/ui/windows/QueuedWindowDebug.h"
#include "game/ui/windows/WindowCommands.h"

namespace windowstest {

using WindowQueueTest = WindowsFixture;

TEST_F(WindowQueueTest, EachQueuedWindowOpensWhenThePreviousStartsClosing) {
    MakeSceneRoot();
    queue->CreateQueuedWindow<TestModal>();
    queue->CreateQueuedWindow<TestWindow>();
    queue->CreateQueuedWindow<TestModal>();  // duplicates are not merged
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"TestModal"});
    Wait(0.3f);

    Window* first = factory->OpenedWindows()[0];
    Ref<Window> firstRef(first);
    first->Close();
    // The next one is up while the first still fades out.
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"TestWindow"});
    EXPECT_TRUE(firstRef);

    // This window has had no step since it opened; closing it still moves the queue on to the
    // third request.
    factory->CloseWindow<TestWindow>();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"TestModal"});
    factory->CloseWindow<TestModal>();
    EXPECT_TRUE(factory->OpenedWindows().empty());
    // With the last window closing, the queue holds nothing, although that window may still be
    // fading out.
    EXPECT_EQ(static_cast<QueuedWindowFactory*>(queue)->ApplicantCount(), 0u);

    // Idle again while the last one still fades out: a new request opens at once.
    queue->CreateQueuedWindow<TestWindow>();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"TestWindow"});
}

TEST_F(WindowQueueTest, TheDebugSettingsQueueTheirCountOfBoosterOffers) {
    MakeSceneRoot();
    LogCapture log;
    BindQueuedWindowDebug(container);
    auto& debug = container.Resolve<QueuedWindowDebug>();
    EXPECT_EQ(debug.windowsToCreate, 3);  // from the asset
    debug.CreateWindow();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"BuildingBoosterActivateWindow"});
    // The window on screen still counts as an applicant: three requests, one of them open, give 3
    // and not 2.
    EXPECT_EQ(static_cast<QueuedWindowFactory*>(queue)->ApplicantCount(), 3u);
    // Closing the first offer brings up the second under the same template name, so the list looks
    // unchanged.
    factory->CloseWindow<TestWindow>();  // the fixture's offer window is a TestWindow
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"BuildingBoosterActivateWindow"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(WindowQueueTest, AWindowThatCannotOpenDoesNotHoldUpTheQueue) {
    MakeSceneRoot();
    queue->CreateQueuedWindow<TestWindow>();
    queue->CreateQueuedWindow<NoSuchWindow>();
    queue->CreateQueuedWindow<TestSubWindow>();
    // The close call opens the next request, so the exception for NoSuchWindow comes out of
    // CloseWindow. The queue must have gone on to TestSubWindow by then, or later requests would
    // stay stuck behind the failed one.
    EXPECT_THROW(factory->CloseWindow<TestWindow>(), std::runtime_error);
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"TestSubWindow"});
}

TEST_F(WindowQueueTest, CommandsOpenOnlyWhatIsNotOpenButButtonsAlwaysOpen) {
    // Both roots exist, and only the global one is kept in a variable, to prove below that the
    // global command chose it over the local one.
    UIRoot* root = MakeSceneRoot(UIRootType::Global);
    MakeSceneRoot(UIRootType::Local);
    auto create = container.Instantiate<CreateWindow<TestWindow>>();
    create->Execute();
    create->Execute();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"TestWindow"});

    auto global = container.Instantiate<CreateGlobalWindow<TestModal>>();
    global->Execute();
    ASSERT_EQ(factory->OpenedWindows().size(), 2u);
    EXPECT_EQ(factory->OpenedWindows()[1]->transform().parent(), &root->WindowsParent());

    // Window is the base of the opened classes, so this one command closes the TestWindow and the
    // modal alike.
    auto close = container.Instantiate<CloseWindow<Window>>();
    close->Execute();
    EXPECT_TRUE(factory->OpenedWindows().empty());

    auto queued = container.Instantiate<CreateQueuedWindowCommand<TestWindow>>();
    queued->Execute();
    queued->Execute();
    EXPECT_EQ(OpenNames(), std::vector<std::string>{"TestWindow"});

    auto* buttonObject = GameObject::Create("Open");
    auto* button = buttonObject->AddComponent<Button>();
    container.InstantiateComponent<OpenWindowButton<TestSubWindow>>(*buttonObject);
    button->Click();
    button->Click();
    // Two clicks give two windows, where two runs of the create command above gave one.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"TestWindow", "TestSubWindow", "TestSubWindow"}));
}

}  // namespace windowstest
