/*
 * Plays the fade-in and fade-out of windows by sliding, scaling or changing canvas-group alpha.
 * FadeExtensions holds the alpha tweens that BumpFader and AlphaFader share, while BottomUpFader
 * moves the transform only. These three faders keep their running tweens and kill them before
 * starting new ones, so the callback of an interrupted fade is not called.
 */
#include "game/ui/windows/UIFader.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace game {

using namespace engine;

static const ComponentRegistration<DefaultFader> STOREYLINE_UNIQUE_NAME(defaultRegistration)("DefaultFader");
static const ComponentRegistration<BottomUpFader> STOREYLINE_UNIQUE_NAME(bottomUpRegistration)("BottomUpFader");
static const ComponentRegistration<BumpFader> STOREYLINE_UNIQUE_NAME(bumpRegistration)("BumpFader");
static const ComponentRegistration<AlphaFader> STOREYLINE_UNIQUE_NAME(alphaRegistration)("AlphaFader");

// Groups are tweened through their alpha; the group is the target, so its destruction ends the tween.
Tween FadeExtensions::AlphaTo(CanvasGroup& group, float end, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, end, duration, TweenTarget(group));
}

CanvasGroup& FadeExtensions::GroupOf(Ref<CanvasGroup>& group, GameObject& object) {
    if (!group) {
        auto* own = object.GetComponent<CanvasGroup>();
        group = Ref<CanvasGroup>(own ? own : object.AddComponent<CanvasGroup>());
    }
    return *group;
}

Tween FadeExtensions::FadeIn(CanvasGroup& group, float duration) {
    group.gameObject().SetActive(true);
    group.alpha = 0;
    return AlphaTo(group, 1, duration);
}

Tween FadeExtensions::FadeOut(CanvasGroup& group, float duration) {
    CanvasGroup* g = &group;
    Tween t = AlphaTo(group, 0, duration);
    t.OnStart([g] { g->alpha = 1; });
    t.OnComplete([g] { g->gameObject().SetActive(false); });
    return t;
}

void BottomUpFader::Awake() {
    // Turns the configured distance into a signed offset: 100 becomes -100, so the window starts
    // below its place, and with invert it stays 100. A second call would flip the sign back.
    if (!invert) delta = -delta;
}

void BottomUpFader::FadeIn(std::function<void()> onFinished) {
    tween_.Kill();
    auto& t = transform();
    // The y found on entry is the resting place: with y 0 and delta -100 the window is put at -100
    // and moves up to 0.
    float y = t.localPosition().y;
    auto start = t.localPosition();
    start.y = y + static_cast<float>(delta);
    t.SetLocalPosition(start);
    tween_ = Tweens::LocalMoveY(t, y, duration);
    tween_.OnComplete([done = std::move(onFinished)] {
        if (done) done();
    });
}

void BottomUpFader::FadeOut(std::function<void()> onFinished) {
    tween_.Kill();
    auto& t = transform();
    Vector3 remembered = t.position();
    Transform* tp = &t;
    tween_ = Tweens::LocalMoveY(t, static_cast<float>(delta), duration).SetRelative();
    tween_.OnComplete([tp, remembered, done = std::move(onFinished)] {
        // Puts the window back before reporting, since a later FadeIn takes the position it finds
        // as its resting place.
        tp->SetPosition(remembered);
        if (done) done();
    });
}

void BumpFader::Awake() { FadeExtensions::GroupOf(canvasGroup, gameObject()); }

void BumpFader::KillRunning() {
    scaleTween_.Kill();
    fadeTween_.Kill();
}

void BumpFader::FadeIn(std::function<void()> onFinished) {
    KillRunning();
    auto& t = transform();
    // The current scale is the end value and must be read before the smaller start scale replaces
    // it.
    Vector3 target = t.localScale();
    t.SetLocalScale(Vector3(scale));
    scaleTween_ = Tweens::Scale(t, target, duration).SetEase(ease);
    // The callback hangs on the scale tween, which by default outlasts the fade, 0.2 against 0.1.
    scaleTween_.OnComplete([done = std::move(onFinished)] {
        if (done) done();
    });
    fadeTween_ = FadeExtensions::FadeIn(FadeExtensions::GroupOf(canvasGroup, gameObject()), 0.1f);
}

void BumpFader::FadeOut(std::function<void()> onFinished) {
    KillRunning();
    scaleTween_ = Tweens::Scale(transform(), 0.9f, 0.15f);
    fadeTween_ = FadeExtensions::FadeOut(FadeExtensions::GroupOf(canvasGroup, gameObject()), 0.15f);
    // Replaces the completion set by FadeExtensions::FadeOut, so the object is not deactivated
    // here and only the callback runs.
    fadeTween_.OnComplete([done = std::move(onFinished)] {
        if (done) done();
    });
}

void AlphaFader::Awake() {
    // Unlike BumpFader, this adds no group; GroupOf does so at the first fade if none was found.
    if (!canvasGroup) canvasGroup = Ref<CanvasGroup>(gameObject().GetComponent<CanvasGroup>());
}

void AlphaFader::FadeIn(std::function<void()> onFinished) {
    tween_.Kill();
    tween_ = FadeExtensions::FadeIn(FadeExtensions::GroupOf(canvasGroup, gameObject()), duration).SetEase(ease);
    tween_.OnComplete([done = std::move(onFinished)] {
        if (done) done();
    });
}

void AlphaFader::FadeOut(std::function<void()> onFinished) {
    tween_.Kill();
    tween_ = FadeExtensions::FadeOut(FadeExtensions::GroupOf(canvasGroup, gameObject()), duration).SetEase(ease);
    tween_.OnComplete([done = std::move(onFinished)] {
        if (done) done();
    });
}

}  // namespace game
