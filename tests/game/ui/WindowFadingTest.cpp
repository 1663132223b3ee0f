#include "WindowsFixture.h"

namespace windowstest {

using WindowFadingTest = WindowsFixture;

TEST_F(WindowFadingTest, FadersOpenAndCloseOnTheirDurations) {
    struct Case {
        const char* templateName;
        float openBy;   // opened no later than this
        float closeBy;  // closed no later than this after Close
    };
    // One frame is added to each: a tween starts on the frame after it is made.
    const Case cases[] = {
        {"TestModal", 0.2f + 0.05f, 0.15f + 0.05f},   // bump: 0.2 s in, 0.15 s out
        {"TestPopUp", 1.0f + 0.05f, 1.0f + 0.05f},    // alpha: 1 s each way
        {"TestRiser", 0.2f + 0.05f, 0.2f + 0.05f},    // bottom-up: 0.2 s each way
    };
    MakeSceneRoot();
    for (auto& c : cases) {
        SCOPED_TRACE(c.templateName);
        Window* w = factory->CreateWindowNamed(c.templateName, UIRootType::Local, false,
                                               [](GameObject& go) { return go.GetComponent<Window>(); });
        int opened = 0, closed = 0;
        auto co = w->Opened.Subscribe([&] { ++opened; });
        auto cc = w->Closed.Subscribe([&] { ++closed; });
        Ref<Window> ref(w);
        EXPECT_TRUE(w->IsOpening());
        Wait(c.openBy - 0.1f);
        EXPECT_EQ(opened, 0);
        Wait(0.1f);
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(w->IsOpening());
        w->Close();
        Wait(c.closeBy - 0.1f);
        EXPECT_EQ(closed, 0);
        EXPECT_TRUE(ref);
        Wait(0.1f);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(ref, nullptr);
    }
}

TEST_F(WindowFadingTest, BumpAndRiseEndWhereTheWindowBelongs) {
    MakeSceneRoot();
    Window* bump = factory->CreateWindow<TestModal>(UIRootType::Local);
    EXPECT_FLOAT_EQ(bump->transform().localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(bump->gameObject().GetComponent<CanvasGroup>()->alpha, 0);
    Wait(0.3f);
    EXPECT_FLOAT_EQ(bump->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(bump->gameObject().GetComponent<CanvasGroup>()->alpha, 1);

    Window* riser = factory->CreateWindowNamed("TestRiser", UIRootType::Local, false,
                                               [](GameObject& go) { return go.GetComponent<Window>(); });
    EXPECT_FLOAT_EQ(riser->transform().localPosition().y, -300);  // starts below, as delta is negated
    Wait(0.3f);
    EXPECT_FLOAT_EQ(riser->transform().localPosition().y, 0);
    riser->Close();
    Wait(0.1f);
    EXPECT_LT(riser->transform().localPosition().y, 0);  // sinking
}

TEST_F(WindowFadingTest, ShowAndCloseTwiceAreIgnored) {
    MakeSceneRoot();
    auto* w = factory->CreateWindow<TestModal>(UIRootType::Local);
    int opening = 0, closing = 0;
    auto c1 = w->Opening.Subscribe([&] { ++opening; });
    auto c2 = w->Closing.Subscribe([&] { ++closing; });
    w->Show();
    Wait(0.3f);
    w->Close();
    w->Close();
    EXPECT_EQ(opening, 0);
    EXPECT_EQ(closing, 1);
}

TEST_F(WindowFadingTest, InputStaysBlockedWhileAnyBlockingWindowIsOpen) {
    MakeSceneRoot();
    auto* first = factory->CreateWindow<TestModal>(UIRootType::Local);
    Wait(0.3f);
    EXPECT_EQ(inputBlocks, 1);

    // The second is closed while it still fades in: it never blocked, so it must not unblock.
    auto* second = factory->CreateWindow<TestModal>(UIRootType::Local);
    int secondOpened = 0;
    auto c = second->Opened.Subscribe([&] { ++secondOpened; });
    Wait(0.1f);
    second->Close();
    EXPECT_EQ(inputBlocks, 1);
    Wait(0.5f);
    EXPECT_EQ(secondOpened, 0);  // its fade-in was dropped, not finished behind the fade-out
    EXPECT_EQ(inputBlocks, 1);

    first->Close();
    EXPECT_EQ(inputBlocks, 0);
}

}  // namespace windowstest
