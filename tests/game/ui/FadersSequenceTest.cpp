/*
 * Checks when the faders of a screen start, how a single bump fader moves its scale and alpha, and
 * which camera a UI root gives its canvas. The fixture supplies the world and Wait, which moves
 * time on. For the order of the faders, stub faders write their start times into one shared
 * vector, and the gaps between the stamps are compared with the configured pauses.
 */
#include "WindowsFixture.h"

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ui/windows/FadersSequence.h"

namespace windowstest {

using FadersSequenceTest = WindowsFixture;

// Notes when its part of the timeline begins; each fade lasts 0.1 s.
class StampFader : public SequenceUIFader {
public:
    // Owned by the test and shared by its faders, so the order of entries is the order of starts.
    // It must be set before a fade plays, because the callback writes through it unchecked.
    std::vector<float>* starts = nullptr;
    bool prepared = false;
    void Prepare() override { prepared = true; }
    Sequence FadeIn(std::function<void()> onFinished) override {
        auto s = Tweens::Sequence();
        // The callback stands before the interval, so the stamp marks the beginning of the fade
        // and not its end.
        s.AppendCallback([this] { starts->push_back(Time::time()); }).AppendInterval(0.1f);
        if (onFinished) s.OnComplete(std::move(onFinished));
        return s;
    }
    Sequence FadeOut(std::function<void()> onFinished) override { return FadeIn(std::move(onFinished)); }
};

TEST_F(FadersSequenceTest, FadersComeInTurnWithTheLastPauseBeforeTheLastFader) {
    auto* screen = GameObject::Create("Screen");
    // Inactive while it is built, so the faders and both delays are in place when the sequence
    // wakes on activation.
    screen->SetActive(false);
    std::vector<float> starts;
    std::vector<StampFader*> faders;
    for (const char* name : {"Title", "Body", "Button"}) {
        auto* part = GameObject::Create(name, &screen->transform());
        faders.push_back(part->AddComponent<StampFader>());
        faders.back()->starts = &starts;
    }
    faders[1]->gameObject().SetActive(false);  // an inactive part is still one of the faders
    auto* sequence = screen->AddComponent<FadersSequence>();
    sequence->delayBetweenFade = 0.5f;
    sequence->lastDelayBetweenFade = 0.25f;
    screen->SetActive(true);
    ASSERT_EQ(sequence->faders.size(), 3u);
    world.Step(0.01f);
    float begin = Time::time();
    for (auto* f : faders) EXPECT_TRUE(f->prepared);
    // Three fades of 0.1 s, then the pauses: between, last, and one after the last.
    EXPECT_NEAR(sequence->sequence().Duration(), 0.3f + 0.5f + 0.25f + 0.5f, 1e-4f);
    // The whole timeline is 1.55 s long, so two seconds see every start.
    Wait(2, 0.01f);
    ASSERT_EQ(starts.size(), 3u);
    // Stamps fall on frames of 0.01 s; the tolerance allows two frames and some rounding.
    EXPECT_NEAR(starts[0] - begin, 0, 0.021f);
    // A gap is the fade before it plus the pause: 0.6 s here, and 0.35 s before the last fader.
    EXPECT_NEAR(starts[1] - starts[0], 0.1f + 0.5f, 0.021f);
    EXPECT_NEAR(starts[2] - starts[1], 0.1f + 0.25f, 0.021f);
}

TEST_F(FadersSequenceTest, BumpFaderGrowsInAndShrinksOutWithItsGroup) {
    auto* part = GameObject::Create("Part");
    part->AddComponent<RectTransform>();
    auto* fader = part->AddComponent<SequenceBumpFader>();
    auto* group = part->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);  // made when the fader is

    int finished = 0;
    Sequence in = fader->FadeIn([&] { ++finished; });
    // Read before any frame has run: FadeIn must set the small scale and the zero alpha itself, or
    // the part would flash at full size.
    EXPECT_EQ(part->transform().localScale(), Vector3(0.8f));
    EXPECT_EQ(group->alpha, 0);
    EXPECT_NEAR(in.Duration(), 0.2f, 1e-4f);
    Wait(0.3f);
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(part->transform().localScale().x, 1, 1e-4f);
    EXPECT_EQ(group->alpha, 1);

    Sequence out = fader->FadeOut([&] { ++finished; });
    EXPECT_NEAR(out.Duration(), 0.15f, 1e-4f);
    Wait(0.25f);
    EXPECT_EQ(finished, 2);
    // The way out ends at 0.9, not at the 0.8 where the way in begins.
    EXPECT_NEAR(part->transform().localScale().x, 0.9f, 1e-4f);
    EXPECT_EQ(group->alpha, 0);
    // Fading out only makes the part transparent; it does not switch the object off.
    EXPECT_TRUE(part->activeSelf());
}

TEST_F(FadersSequenceTest, ACameraRootIsRenderedByTheMainCameraUnlessItNamesOne) {
    auto* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    auto* main = eye->AddComponent<Camera>();
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();

    auto makeRoot = [](UIRootType type, Camera* assigned) {
        auto* go = GameObject::Create("Root");
        // Type and camera are set while the root is inactive, so they are known when it wakes; the
        // canvas is read right after activation, with no frame between.
        go->SetActive(false);
        go->AddComponent<RectTransform>();
        auto* canvas = go->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = Ref<Camera>(assigned);
        go->AddComponent<UIRoot>()->type = type;
        go->SetActive(true);
        return canvas;
    };
    EXPECT_EQ(makeRoot(UIRootType::Camera, nullptr)->worldCamera.Get(), main);
    EXPECT_EQ(makeRoot(UIRootType::Camera, other)->worldCamera.Get(), other);
    // A Local root gets no camera, even though its canvas has the same render mode and a main
    // camera exists.
    EXPECT_EQ(makeRoot(UIRootType::Local, nullptr)->worldCamera.Get(), nullptr);
}

}  // namespace windowstest
