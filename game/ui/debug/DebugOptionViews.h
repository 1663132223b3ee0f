/*
 * Ties debug options to the widgets that show them. A view receives its option through Init,
 * shares ownership of it and shows its name; the derived views add a slider, a toggle or a set of
 * buttons. A panel is parameterised by option, list and view type, and passes Reset on to the
 * views it holds. Template fields are named in Reflect, while the container and the option list
 * are injected there.
 */
#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/foundation/debug/DebugOptions.h"

#include <memory>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

// One option shown with its name.
template <class T>
class DebugOptionView : public engine::Component {
public:
    // Takes a share in the option. A null option is stored as it is and leaves the name text
    // untouched.
    virtual void Init(std::shared_ptr<T> option) {
        option_ = std::move(option);
        if (auto* text = optionNameText.Get(); text && option_) text->SetText(option_->Name());
    }
    // Does nothing unless a view overrides it. InvokableOptionView does not, so resetting its
    // panel changes nothing there.
    virtual void ResetToDefault() {}
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<engine::Text> optionNameText;

protected:
    // Null until Init; from then on the view keeps the option alive.
    std::shared_ptr<T> option_;
    engine::Connections connections_;
};

class FloatOptionView : public DebugOptionView<FloatOption> {
public:
    template <class R>
    static void Reflect(R& r) {
        // The base class has no Reflect of its own, so each derived view has to list
        // optionNameText itself or the reference is not reflected.
        r.Field("optionNameText", &FloatOptionView::optionNameText)
            .Field("slider", &FloatOptionView::slider)
            .Field("valueText", &FloatOptionView::valueText)
            .Field("minText", &FloatOptionView::minText)
            .Field("maxText", &FloatOptionView::maxText)
            .Field("fill", &FloatOptionView::fill);
    }
    void Init(std::shared_ptr<FloatOption> option) override;
    void ResetToDefault() override;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> minText;
    engine::Ref<engine::Text> maxText;
    // The slider's filled share, when the template has one.
    engine::Ref<engine::Image> fill;

private:
    void OnChanged(float value);
};

class ToggleOptionView : public DebugOptionView<ToggleOption> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("optionNameText", &ToggleOptionView::optionNameText).Field("toggle", &ToggleOptionView::toggle);
    }
    void Init(std::shared_ptr<ToggleOption> option) override;
    void ResetToDefault() override;

    engine::Ref<engine::Toggle> toggle;
};

class InvokableOptionView : public DebugOptionView<InvokableOption> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("optionNameText", &InvokableOptionView::optionNameText)
            .Field("buttonsParent", &InvokableOptionView::buttonsParent)
            .Field("namedButton", &InvokableOptionView::namedButton);
        r.Inject(&InvokableOptionView::container_);
    }
    void Init(std::shared_ptr<InvokableOption> option) override;

    engine::Ref<engine::RectTransform> buttonsParent;
    engine::TemplateRef namedButton;

private:
    // Not owned, and null until injection fills it.
    engine::di::Container* container_ = nullptr;
};

// The views of every option of one kind, one under the other; a panel with no options removes itself.
template <class T, class List, class View>
class DebugOptionsPanel : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("viewTemplate", &DebugOptionsPanel::viewTemplate);
        r.Inject(&DebugOptionsPanel::container_).Inject(&DebugOptionsPanel::list_);
    }
    void Start() override;
    // Empty references are skipped here, whereas Count still includes them.
    void Reset() {
        for (auto& view : currentOptions_)
            if (auto* v = view.Get()) v->ResetToDefault();
    }
    size_t Count() const { return currentOptions_.size(); }

    engine::TemplateRef viewTemplate;

private:
    engine::di::Container* container_ = nullptr;
    List* list_ = nullptr;
    std::vector<engine::Ref<View>> currentOptions_;
};

// The three panels differ only in their type arguments; Reflect, Start and Reset come from the
// shared template.
class FloatOptionsPanel : public DebugOptionsPanel<FloatOption, FloatOptions, FloatOptionView> {};
class ToggleOptionsPanel : public DebugOptionsPanel<ToggleOption, ToggleOptions, ToggleOptionView> {};
class InvokableOptionsPanel : public DebugOptionsPanel<InvokableOption, InvokableOptions, InvokableOptionView> {};

}  // namespace game
