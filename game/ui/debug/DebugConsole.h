#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

// A view that a debug option drives through its controller.
template <class TValue>
class DebugViewParameter : public engine::Component {
public:
    virtual void ApplyValue(TValue value) = 0;
};

// Holds the last value given and hands it to the view whenever both exist, so an option may be set
// before its view has started.
template <class TView, class TValue>
class DebugViewParameterController {
public:
    void SetInstance(TView* view) {
        instance_ = engine::Ref<TView>(view);
        Synchronize();
    }
    void SetValue(TValue value) {
        value_ = value;
        Synchronize();
    }
    TValue Value() const { return value_; }

private:
    void Synchronize() {
        if (auto* view = instance_.Get()) view->ApplyValue(value_);
    }
    engine::Ref<TView> instance_;
    TValue value_{};
};

template <class TView, class TValue>
class DebugViewParameterOf : public DebugViewParameter<TValue> {
public:
    void Start() override {
        if (parameterController) parameterController->SetInstance(static_cast<TView*>(this));
    }
    DebugViewParameterController<TView, TValue>* parameterController = nullptr;
};

class DebugButton;
class DebugConsolePopUp;

class DebugButtonVisibilityController : public DebugViewParameterController<DebugButton, bool> {};
class DebugConsolePopUpVisibilityController : public DebugViewParameterController<DebugConsolePopUp, bool> {};

// The on-screen console: the log's latest lines, newest at the bottom, errors and warnings marked; it
// shows or hides with the "Visible debug console" option.
class DebugConsolePopUp : public DebugViewParameterOf<DebugConsolePopUp, bool> {
public:
    engine::Ref<engine::Text> lines;
    // Lines shown, and the characters of each before it is cut.
    int maxLines = 14;
    int maxColumns = 64;

    void Awake() override;
    void Update() override;
    void ApplyValue(bool visible) override;
    // Shows the latest lines now.
    void Refresh();

    template <class R>
    static void Reflect(R& r) {
        r.Field("lines", &DebugConsolePopUp::lines)
            .Field("maxLines", &DebugConsolePopUp::maxLines)
            .Field("maxColumns", &DebugConsolePopUp::maxColumns);
        r.Inject(&DebugConsolePopUp::parameterController);
    }

private:
    engine::CanvasGroup* group_ = nullptr;
    unsigned long shown_ = ~0UL;
};

// The panel's opener, as the panel's maker ships it: it takes itself away as soon as it wakes, so no
// button opens a panel (the game opens it with --debug-panel instead).
class DebugButton : public DebugViewParameterOf<DebugButton, bool> {
public:
    void Awake() override;
    void ApplyValue(bool visible) override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&DebugButton::parameterController);
    }

private:
    engine::CanvasGroup* group_ = nullptr;
};

}  // namespace game
