/*
 * Plays a speech bubble's phrases in turn and ties that playback to tutorial steps and to the
 * level save. StartText builds phrasesSequence, whose callbacks put up each phrase and start
 * fadeSequence, the reveal of its letters. TextBubbleObservable passes the start and end on as
 * step events, while TextBubbleSaveable decides at start whether the bubble plays or stays hidden.
 */
#include "game/screens/tutorial/TextBubble.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/ui/localization/L10n.h"

#include <cmath>

namespace game {

namespace {
const engine::ComponentRegistration<TextBubble> STOREYLINE_UNIQUE_NAME(bubbleRegistration)("TextBubble");
const engine::ComponentRegistration<TextBubbleObservable> STOREYLINE_UNIQUE_NAME(observableRegistration)("TextBubbleObservable");
const engine::ComponentRegistration<TextBubbleSaveable> STOREYLINE_UNIQUE_NAME(saveableRegistration)("TextBubbleSaveable");
const SaveTypeRegistration<LevelSaveableState, TextBubbleState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.TextBubbleState, Storeyline");

// NaN, infinite, zero and negative times all become 0, so a phrase with Duration -1 simply takes
// no time.
float Seconds(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }
}  // namespace

std::string TextBubble::Shown(const std::string& phrase) const {
    auto* l10n = container_ ? container_->TryResolve<L10n>() : nullptr;
    return l10n && !phrase.empty() ? l10n->Localize(phrase) : phrase;
}

void TextBubble::StartText() {
    OnStart.Invoke();
    // Allows a restart in the middle of playback; otherwise two runs would write to the same text.
    phrasesSequence.Kill();
    fadeSequence.Kill();
    phrasesSequence = engine::Tweens::Sequence();
    for (size_t i = 0; i < phrases.size(); ++i) {
        phrasesSequence.AppendCallback([this, i] {
            // The index is checked again at play time because phrases is public and may have
            // changed since the sequence was built.
            if (i < phrases.size()) SetPhrase(phrases[i]);
        });
        phrasesSequence.AppendCallback([this, i] {
            if (i < phrases.size()) Reveal(phrases[i]);
        });
        phrasesSequence.AppendInterval(Seconds(phrases[i].Duration));
        phrasesSequence.AppendInterval(Seconds(phrases[i].DelayAfter));
    }
    phrasesSequence.OnComplete([this] { OnFinish.Invoke(); });
}

void TextBubble::SetPhrase(const TextPhrase& phrase) {
    auto* t = text.Get();
    if (!t) return;
    t->fontSize = phrase.FontSize;
    // Black letters, each held transparent until its turn in the reveal.
    t->color = engine::Color{0, 0, 0, 1};
    t->SetText(Shown(phrase.Text));
    for (int c = 0; c < t->characterCount(); ++c) t->SetCharacterAlpha(c, 0);
}

void TextBubble::Reveal(const TextPhrase& phrase) {
    fadeSequence.Kill();
    fadeSequence = engine::Tweens::Sequence();
    auto* t = text.Get();
    if (!t) return;
    const int n = t->characterCount();
    if (n == 0) return;
    // Invisible characters count in n but get no tween: 2 seconds over 20 characters gives 0.1
    // each, and with 4 spaces the reveal ends after 1.6.
    const float each = Seconds(phrase.Duration) / static_cast<float>(n);
    engine::Ref<engine::Text> ref(t);
    const auto& characters = t->characters();
    for (int c = 0; c < n; ++c) {
        if (!characters[c].visible) continue;
        fadeSequence.Append(engine::Tweens::To(
            [ref, c] { return ref ? ref->CharacterAlpha(c) : 1.0f; },
            [ref, c](float a) {
                if (ref) ref->SetCharacterAlpha(c, a);
            },
            1.0f, each, engine::TweenTarget(*t)));
    }
}

void TextBubbleObservable::Awake() {
    if (!bubble) bubble = engine::Ref<TextBubble>(gameObject().GetComponent<TextBubble>());
    auto* b = bubble.Get();
    if (!b) return;
    connections_ += b->OnStart.AddListener([this] { ExecuteTask.Invoke(); });
    connections_ += b->OnFinish.AddListener([this] { FinishTask.Invoke(); });
}

void TextBubbleSaveable::Start() {
    auto* b = bubble.Get();
    if (!b) return;
    if (shown) {
        b->gameObject().SetActive(false);
        return;
    }
    // Must be connected before StartText, which raises OnStart first of all; otherwise shown would
    // stay false and the bubble would play again after a reload.
    started_ = b->OnStart.AddListener([this] {
        shown = true;
        ScheduleSave();
    });
    b->gameObject().SetActive(true);
    b->StartText();
}

}  // namespace game
