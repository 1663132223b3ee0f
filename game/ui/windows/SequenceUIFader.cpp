/*
 * Builds a screen part's appear and disappear animations as sequences that pair a scale tween with
 * an alpha tween on one canvas group, and returns them for the caller to place.
 */
#include "game/ui/windows/SequenceUIFader.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/ui/windows/UIFader.h"

namespace game {

using namespace engine;

static const ComponentRegistration<SequenceBumpFader> STOREYLINE_UNIQUE_NAME(registration)("SequenceBumpFader");

namespace {

// An empty std::function throws when called, so the wrapper tests it and callers may pass none.
std::function<void()> Finisher(std::function<void()> onFinished) {
    return [done = std::move(onFinished)] {
        if (done) done();
    };
}

}  // namespace

void SequenceBumpFader::Awake() { Group(); }

CanvasGroup& SequenceBumpFader::Group() { return FadeExtensions::GroupOf(canvasGroup, gameObject()); }

Sequence SequenceBumpFader::FadeIn(std::function<void()> onFinished) {
    auto& t = transform();
    // The scale found on entry is the one grown back to, so it is read before being overwritten.
    Vector3 target = t.localScale();
    t.SetLocalScale(Vector3(scale));
    Sequence s = Tweens::Sequence();
    // Both tweens start together; with the default duration of 0.2 the alpha is full after 0.1,
    // halfway through the growth.
    s.Append(Tweens::Scale(t, target, duration).SetEase(ease)).Join(FadeExtensions::FadeIn(Group(), 0.1f));
    s.SetTarget(TweenTarget(gameObject())).OnComplete(Finisher(std::move(onFinished)));
    return s;
}

Sequence SequenceBumpFader::FadeOut(std::function<void()> onFinished) {
    // The part stays switched on once faded out, like the window faders leave theirs.
    Tween fade = FadeExtensions::FadeOut(Group(), 0.15f).OnComplete([] {});
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(transform(), 0.9f, 0.15f)).Join(fade);
    s.SetTarget(TweenTarget(gameObject())).OnComplete(Finisher(std::move(onFinished)));
    return s;
}

}  // namespace game
