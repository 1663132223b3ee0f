/*
 * Plays animation components over simulated time and checks where they leave a transform, a text
 * colour or a set of flying copies, then does the same for a chain of sections. Each test builds
 * its own objects, starts the animation and advances with Seconds or Frames from the base fixture.
 * A wait longer than the animation shows its end value, and a short one catches it on the way.
 * Several tests also interrupt: they start again, stop, or destroy the component or its target in
 * mid-flight, and check what remains.
 */
#include "ConstructionFixture.h"

#include "engine/canvas/Graphic.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/animations/DroppingAnimation.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/animations/MoveAnimation.h"
#include "game/animations/MoveUpDownAnimation.h"
#include "game/animations/PeacesAnimation.h"
#include "game/animations/PunchRotationAnimation.h"
#include "game/animations/ScaleAnimation.h"
#include "game/animations/TextFadeAnimation.h"
#include "game/construction/sections/SectionsChain.h"

#include <glm/geometric.hpp>

namespace constructiontest {

using engine::Vector3;

class AnimationComponentsTest : public ConstructionFixture {
protected:
    // The position is set before the component is added, so a component that reads its place on
    // waking finds the right one.
    template <class T>
    T* Make(const char* name, Vector3 at = {0, 0, 0}) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition(at);
        return go->AddComponent<T>();
    }
};

TEST_F(AnimationComponentsTest, ScaleInAndOutEndWhereTheyShouldAndTheCallbackRunsOnce) {
    auto* scale = Make<game::ScaleAnimation>("zone");
    scale->scaleDuration = 0.2f;
    scale->scaleEase = engine::Ease::Linear;
    int done = 0;
    scale->ScaleToZero(nullptr, [&] { ++done; });
    Seconds(0.3f);
    EXPECT_NEAR(scale->transform().localScale().x, 0, 1e-4f);
    EXPECT_EQ(done, 1);
    scale->targetScale = Vector3(2);
    // Growing linearly from 0 to 2 in 0.2 s, x passes 1 only at half time, so a value below 1
    // after one frame shows that it began from zero.
    scale->ScaleFromZero();
    Frames(1);
    EXPECT_LT(scale->transform().localScale().x, 1);
    Seconds(0.3f);
    EXPECT_NEAR(scale->transform().localScale().x, 2, 1e-4f);
    // The transform belongs to the object and outlives the component, so it is fetched before the
    // component is destroyed.
    engine::Transform& zone = scale->transform();
    scale->ScaleToZero();
    engine::Destroy(scale);
    Seconds(0.3f);
    // Destruction is deferred, so the tween may still run briefly. It shrinks by 10 units a
    // second, so the tolerance of 0.25 allows for about 0.025 s of it, while a tween left running
    // would reach 0.
    EXPECT_NEAR(zone.localScale().x, 2, 0.25f) << "a destroyed component's tweens end with it";
}

TEST_F(AnimationComponentsTest, JellyDropsCallsDuringABounceAndComesBackToItsScale) {
    auto* jelly = Make<game::JellyScaleAnimation>("pad");
    // A scale other than 1 tells coming back to its own scale from being reset to 1.
    jelly->transform().SetLocalScale(Vector3(1.5f));
    jelly->Scale();
    Frames(3);
    const float during = jelly->transform().localScale().x;
    // Were this call to start a new bounce from the current scale, the pad could settle at that
    // scale and not at 1.5. The last check proves that the first bounce really was under way.
    jelly->Scale();
    EXPECT_FALSE(jelly->IsScaleFinished);
    Seconds(0.7f);
    EXPECT_TRUE(jelly->IsScaleFinished);
    EXPECT_NEAR(jelly->transform().localScale().x, 1.5f, 1e-4f);
    EXPECT_NE(during, 1.5f);
}

TEST_F(AnimationComponentsTest, SlideInStartsAtItsOffsetAndHoverLoopsUntilStopped) {
    auto* slide = Make<game::MoveAnimation>("part", {1, 0, 0});
    // The offset is where the slide starts, not where it goes: the part jumps from (1, 0, 0) to
    // (1, 0, 5) at once and then returns to its own place.
    slide->movementOffset = {0, 0, 5};
    slide->StartAnimation();
    EXPECT_NEAR(slide->transform().position().z, 5, 1e-5f) << "shifted at once";
    Seconds(1.1f);
    EXPECT_NEAR(glm::distance(slide->transform().position(), Vector3(1, 0, 0)), 0, 1e-4f);

    auto* hover = Make<game::MoveUpDownAnimation>("arrow", {0, 2, 0});
    hover->StartAnimation();
    Seconds(3.5f);
    EXPECT_TRUE(hover->movement.IsPlaying()) << "loops for ever";
    const float y = hover->transform().position().y;
    // The hover moves down from its starting height, so y stays between 2 - movementOffset and 2.
    EXPECT_LT(y, 2);
    EXPECT_GE(y, 2 - hover->movementOffset - 1e-4f);
    hover->StopAnimation();
    Seconds(0.5f);
    // Exact equality is meant: after the stop not even a small movement is allowed.
    EXPECT_EQ(hover->transform().position().y, y) << "stays where the hover left it";
}

TEST_F(AnimationComponentsTest, TextFadeStartsAtItsInitialAlphaAndANewFadeEndsTheOld) {
    auto* go = engine::GameObject::Create("label");
    // The text goes on first, because the fade sets its alpha as soon as it is added.
    auto* text = go->AddComponent<engine::Text>();
    auto* fade = go->AddComponent<game::TextFadeAnimation>();
    EXPECT_EQ(text->color.a, 0) << "fades in when enabled";
    fade->Fade(0.5f, 1);
    EXPECT_EQ(text->color.a, 0.5f);
    // The first fade is still running here. If it went on, both would write the same alpha and the
    // text might not end at 0.
    fade->FadeOutToZero();
    Seconds(1.1f);
    EXPECT_NEAR(text->color.a, 0, 1e-4f);
}

TEST_F(AnimationComponentsTest, PiecesFlyOutFromTheMiddleAndAPieceAtTheMiddleLandsOnTheSpot) {
    auto* go = engine::GameObject::Create("burst");
    go->transform().SetPosition({3, 0, 0});
    auto* burst = go->AddComponent<game::PeacesAnimation>();
    // Positions are local to the burst, which stands at x = 3, so the piece at local 1 starts at
    // world x = 4.
    auto piece = [&](Vector3 local) {
        auto* p = engine::GameObject::Create("piece", &go->transform());
        p->transform().SetLocalPosition(local);
        p->transform().SetLocalScale(Vector3(0.2f));
        p->AddComponent<engine::MeshRenderer>();
        burst->peaces.emplace_back(p);
        return p;
    };
    auto* centre = piece({0, 0, 0});
    auto* right = piece({1, 0, 0});
    auto* left = piece({-1, 0, 0});
    burst->jumpOffset = {2, 2};
    burst->jumpDuration = 0.5f;
    burst->scaleDuration = 0.1f;
    int finished = 0;
    burst->StartAnimation().OnComplete([&] { ++finished; });
    Seconds(1.1f);
    // The middle piece has no direction to fly in; normalising its zero offset would give NaN, and
    // this check would fail.
    EXPECT_NEAR(glm::distance(centre->transform().position(), Vector3(3, 0, 0)), 0, 1e-4f);
    // The landing place is counted from the middle and not from where the piece began: the right
    // one goes from 4 to 3 + 2 = 5, the left one from 2 to 3 - 2 = 1.
    EXPECT_NEAR(right->transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(left->transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(right->transform().localScale().x, 0, 1e-4f) << "shrunk away";
    EXPECT_EQ(finished, 1);
}

TEST_F(AnimationComponentsTest, PunchRotationLoopsAndPutsTheRotationBackWhenDestroyed) {
    auto* go = engine::GameObject::Create("sign");
    go->transform().SetEulerAngles({0, 30, 0});
    const engine::Quaternion start = go->transform().rotation();
    auto* punch = go->AddComponent<game::PunchRotationAnimation>();
    punch->punch = {0, 0, 20};
    // Equal ends make the delay exactly 0.1 s, so the test does not depend on chance.
    punch->delayRange = {0.1f, 0.1f};
    punch->Rotate();
    Seconds(2.5f);
    EXPECT_TRUE(punch->sequence.IsPlaying()) << "loops for ever";
    Seconds(0.3f);
    // The rotation must come back wherever in its loop the punch is after 2.8 s. The frame that
    // follows lets the deferred destruction happen.
    engine::Destroy(punch);
    Frames(1);
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(go->transform().rotation(), start), 1, 1e-4f);
}

TEST_F(AnimationComponentsTest, DroppedCopiesFlyToTheTargetAndGo) {
    auto* drop = Make<game::DroppingAnimation>("zone");
    drop->dropItem.path = "Templates/Construction/GroundPeaces";
    drop->jumpDuration = 0.3f;
    drop->jumpPower = 1;
    auto* from = engine::GameObject::Create("buyer");
    auto* to = engine::GameObject::Create("zone target");
    to->transform().SetPosition({0, 0, 4});
    drop->StartAnimation(from->transform(), to->transform());
    // Started while the first copy is in the air: here a second call adds another copy, where the
    // jelly bounce would drop it.
    drop->StartAnimation(from->transform(), to->transform());
    EXPECT_EQ(drop->inFlight(), 2);
    Seconds(0.4f);
    EXPECT_EQ(drop->inFlight(), 0);
}

TEST_F(AnimationComponentsTest, MoveTowardsAGoneTargetCallsBackAndStaysPut) {
    auto* movable = engine::GameObject::Create("pick-up");
    auto* target = engine::GameObject::Create("wallet");
    target->transform().SetPosition({0, 0, 10});
    int called = 0;
    base().MoveTowards(movable->transform(), target->transform(), 5, [&] { ++called; }, {});
    Frames(5);
    // Shows that the pick-up was moving, so that standing still later means something.
    EXPECT_GT(movable->transform().position().z, 0);
    engine::Destroy(target);  // gone at the end of the next frame
    Frames(1);
    const Vector3 at = movable->transform().position();
    Frames(3);
    // The target was never reached, yet the callback ran, once, so a caller waiting for it is not
    // left hanging.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(movable->transform().position(), at);
}

// A chain over plain sections: only the first shows until it completes, the last reports the chain.
struct ChainLink : engine::Component {
    bool done = false;
    engine::Event<> completed;
    bool Completed() const { return done; }
    engine::Event<>& OnCompleted() { return completed; }
    // The flag is set before the event, so a listener that asks Completed during the call already
    // gets true.
    void Finish() {
        done = true;
        completed.Invoke();
    }
};
struct TestChain : game::SectionsChain<ChainLink> {
    int reports = 0;
    void OnCompleted() override { ++reports; }
};

TEST_F(AnimationComponentsTest, AChainRevealsOneSectionAtATimeAndReportsOnceEvenWhenSetUpTwice) {
    auto* chain = engine::GameObject::Create("chain")->AddComponent<TestChain>();
    std::vector<ChainLink*> links;
    for (int i = 0; i < 3; ++i) {
        links.push_back(engine::GameObject::Create("link")->AddComponent<ChainLink>());
        chain->sections.emplace_back(links.back());
    }
    chain->Setup();
    // A second Setup must not listen to the sections twice, or finishing the last one could report
    // the chain twice.
    chain->Setup();
    EXPECT_TRUE(links[0]->gameObject().activeSelf());
    EXPECT_FALSE(links[1]->gameObject().activeSelf());
    EXPECT_FALSE(links[2]->gameObject().activeSelf());
    links[0]->Finish();
    EXPECT_TRUE(links[1]->gameObject().activeSelf());
    EXPECT_FALSE(links[2]->gameObject().activeSelf());
    // Finishing the last two in a row works without a frame between them, as the events run within
    // the call.
    links[1]->Finish();
    links[2]->Finish();
    EXPECT_EQ(chain->reports, 1);

    auto* finished = engine::GameObject::Create("finished chain")->AddComponent<TestChain>();
    // Takes over the same links, all finished by now, so no completion event will come and Setup
    // itself has to report.
    finished->sections = chain->sections;
    finished->Setup();
    EXPECT_EQ(finished->reports, 1) << "all complete at start: reported at once";
    // Finished sections stay visible; the chain hides only those whose turn has not come.
    for (auto* l : links) EXPECT_TRUE(l->gameObject().activeSelf());
}

}  // namespace constructiontest
