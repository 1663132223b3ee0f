/*
 * Translates section events into task events. While enabled, SectionObservable listens to the
 * section in observed: its OnStart raises ExecuteTask, and its completion raises FinishTask and
 * then the editor event OnComplete. The two derived classes fix the section type and give the
 * shared field its saved name.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/sections/WallSection.h"
#include "game/construction/sections/WindowSection.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

namespace game {

// Tells the tutorial when a section starts (its stage initialises it) and when a builder finishes it;
// auto-completion ends nothing.
template <class S>
class SectionObservable : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    void OnEnable() override {
        // Dropping old connections first keeps a repeated enable from raising every task event
        // twice.
        connections_.Clear();
        S* section = observed.Get();
        // A section assigned after this point is not heard until the next enable.
        if (!section) return;
        connections_ += section->OnStart.Subscribe([this] { ExecuteTask.Invoke(); });
        connections_ += section->OnCompleted().Subscribe([this] {
            FinishTask.Invoke();
            OnComplete.Invoke();
        });
    }
    // Events raised while disabled are missed; enabling again does not replay them.
    void OnDisable() override { connections_.Clear(); }

    engine::EditorEvent OnComplete;
    // Saved as wallSection or windowSection.
    engine::Ref<S> observed;

private:
    engine::Connections connections_;
};

class WallSectionObservable : public SectionObservable<WallSection> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("OnComplete", &WallSectionObservable::OnComplete).Field("wallSection", &WallSectionObservable::observed);
    }
};

class WindowSectionObservable : public SectionObservable<WindowSection> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("OnComplete", &WindowSectionObservable::OnComplete)
            .Field("windowSection", &WindowSectionObservable::observed);
    }
};

}  // namespace game
