#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

#include <string>
#include <vector>

namespace game {

struct TextPhrase {
    std::string Text;
    float Duration = 1;
    float FontSize = 36;
    float DelayAfter = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Text", &TextPhrase::Text)
            .Field("Duration", &TextPhrase::Duration)
            .Field("FontSize", &TextPhrase::FontSize)
            .Field("DelayAfter", &TextPhrase::DelayAfter);
    }
};

// A speech bubble in the world that plays its phrases in turn, each one's letters appearing one after
// another within its duration. A phrase that names a line of the language table shows that line.
class TextBubble : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&TextBubble::container_);
        r.Field("OnStart", &TextBubble::OnStart)
            .Field("OnFinish", &TextBubble::OnFinish)
            .Field("phrases", &TextBubble::phrases)
            .Field("runOnStart", &TextBubble::runOnStart)
            .Field("text", &TextBubble::text);
        r.Method("StartText", &TextBubble::StartText);
    }

    void Start() override {
        if (runOnStart) StartText();
    }
    void OnDestroy() override {
        phrasesSequence.Kill();
        fadeSequence.Kill();
    }
    void StartText();
    bool Playing() const { return phrasesSequence.IsActive(); }

    engine::EditorEvent OnStart;
    engine::EditorEvent OnFinish;
    std::vector<TextPhrase> phrases;
    bool runOnStart = false;
    engine::Ref<engine::Text> text;

private:
    void SetPhrase(const TextPhrase& phrase);
    void Reveal(const TextPhrase& phrase);
    std::string Shown(const std::string& phrase) const;

    engine::di::Container* container_ = nullptr;
    engine::Sequence phrasesSequence;
    engine::Sequence fadeSequence;
};

// Lets a bubble's script start a tutorial step when it begins and end one when it is over.
class TextBubbleObservable : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("bubble", &TextBubbleObservable::bubble);
    }
    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }
    engine::Ref<TextBubble> bubble;

private:
    engine::Connections connections_;
};

struct TextBubbleState : LevelSaveableState {
    bool Shown = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Shown", &TextBubbleState::Shown);
    }
};

// A bubble that plays once per level: it counts as shown as soon as its script begins.
class TextBubbleSaveable : public LevelSaveable<TextBubbleState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("bubble", &TextBubbleSaveable::bubble);
    }
    void Start() override;
    void OnDestroy() override { started_.Disconnect(); }
    TextBubbleState Serialize() override {
        TextBubbleState state;
        state.Shown = shown;
        return state;
    }
    void Deserialize(const TextBubbleState& state) override { shown = state.Shown; }
    bool Shown() const { return shown; }

    engine::Ref<TextBubble> bubble;

private:
    bool shown = false;
    engine::Connection started_;
};

}  // namespace game
