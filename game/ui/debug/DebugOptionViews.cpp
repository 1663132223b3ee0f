/*
 * Builds the rows of the debug panel and ties their controls to the options. Each options panel
 * creates one view per option in its list when it starts, hands the option over through Init and
 * stacks the rows downwards. From then on the view passes slider and toggle changes to the option,
 * or gives each invocation a button of its own. Resets of sliders and toggles go through the
 * control, so the display and the option change together.
 */
#include "game/ui/debug/DebugOptionViews.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "game/foundation/tools/TextFormat.h"
#include "game/ui/debug/DebugPanel.h"

namespace game {

static const engine::ComponentRegistration<FloatOptionView> STOREYLINE_UNIQUE_NAME(floatViewRegistration)("FloatOptionView");
static const engine::ComponentRegistration<ToggleOptionView> STOREYLINE_UNIQUE_NAME(toggleViewRegistration)("ToggleOptionView");
static const engine::ComponentRegistration<InvokableOptionView> STOREYLINE_UNIQUE_NAME(invokableViewRegistration)("InvokableOptionView");
static const engine::ComponentRegistration<FloatOptionsPanel> STOREYLINE_UNIQUE_NAME(floatPanelRegistration)("FloatOptionsPanel");
static const engine::ComponentRegistration<ToggleOptionsPanel> STOREYLINE_UNIQUE_NAME(togglePanelRegistration)("ToggleOptionsPanel");
static const engine::ComponentRegistration<InvokableOptionsPanel> STOREYLINE_UNIQUE_NAME(invokablePanelRegistration)("InvokableOptionsPanel");

void FloatOptionView::Init(std::shared_ptr<FloatOption> option) {
    // The parameter is moved from here, so everything below reads option_.
    DebugOptionView::Init(std::move(option));
    if (!option_) return;
    if (auto* s = slider.Get()) {
        // The range goes in before the value, since the slider's normalized position depends on
        // it.
        s->minValue = option_->Min;
        s->maxValue = option_->Max;
        connections_ += s->onValueChanged.Subscribe([this](float v) { OnChanged(v); });
        s->SetValue(option_->Value(), false);
    }
    if (auto* t = minText.Get()) t->SetText(Format("{0:F}", option_->Min));
    if (auto* t = maxText.Get()) t->SetText(Format("{0:F}", option_->Max));
    // Called directly so that the value text appears even when there is no slider to raise a
    // change.
    OnChanged(option_->Value());
}

void FloatOptionView::OnChanged(float value) {
    if (!option_) return;
    option_->SetValue(value);
    // Shows the value read back from the option, not the one passed in, so the text matches what
    // the option really holds.
    if (auto* t = valueText.Get()) t->SetText(Format("{0:F2}", option_->Value()));
    if (auto* f = fill.Get(); f && slider) f->SetFillAmount(slider->normalizedValue());
}

void FloatOptionView::ResetToDefault() {
    if (!option_) return;
    // The option is not written here: the default reaches it through the slider's change event and
    // OnChanged. A view without a slider therefore resets nothing.
    if (auto* s = slider.Get()) s->SetValue(option_->Default);
}

void ToggleOptionView::Init(std::shared_ptr<ToggleOption> option) {
    DebugOptionView::Init(std::move(option));
    if (!option_) return;
    if (auto* t = toggle.Get()) {
        t->SetIsOn(option_->Value(), false);
        // The template's look may not match its starting state; the option's value decides.
        if (auto* g = t->graphic.Get()) g->SetEnabled(t->isOn());
        connections_ += t->onValueChanged.Subscribe([this](bool on) {
            if (option_) option_->SetValue(on);
        });
    }
}

void ToggleOptionView::ResetToDefault() {
    if (auto* t = toggle.Get(); t && option_) t->SetIsOn(option_->Default);
}

void InvokableOptionView::Init(std::shared_ptr<InvokableOption> option) {
    DebugOptionView::Init(std::move(option));
    engine::RectTransform* parent = buttonsParent.Get();
    // The buttons need a parent, a container to create them and a template path; if one is missing
    // the row stays without buttons.
    if (!option_ || !parent || !container_ || namedButton.path.empty()) return;
    const auto& list = option_->InvocationsList;
    for (size_t i = 0; i < list.size(); ++i) {
        engine::GameObject* go = container_->InstantiatePrefab(namedButton.path, &parent->transform());
        auto* button = go ? go->GetComponent<NamedButton>() : nullptr;
        if (!button) continue;
        button->InitWith(list[i].Name, list[i].OnInvoked);
        // Side by side, each an equal share of the row.
        if (auto* rect = go->GetComponent<engine::RectTransform>()) {
            // The share is taken from the full list, so a button that could not be created leaves
            // its slot empty and the others keep their places. With four entries, the one at index
            // 1 spans 0.25 to 0.5 of the width.
            const float n = static_cast<float>(list.size());
            rect->anchorMin = {static_cast<float>(i) / n, 0};
            rect->anchorMax = {static_cast<float>(i + 1) / n, 1};
            // With stretched anchors the size is relative to the slot, so -8 makes the button 8
            // units smaller each way and leaves gaps between neighbours.
            rect->sizeDelta = {-8, -8};
            rect->SetAnchoredPosition({0, 0});
        }
    }
}

template <class T, class List, class View>
void DebugOptionsPanel<T, List, View>::Start() {
    // A panel with nothing to list removes itself, so no empty heading stays behind.
    if (!list_ || list_->Options.empty() || !container_) {
        engine::Destroy(&gameObject());
        return;
    }
    auto* own = gameObject().template GetComponent<engine::RectTransform>();
    // Rows begin below the panel's own initial height. With a height of 40 and two rows of 30,
    // they land at -40 and -70, and the panel ends up 100 high.
    float y = own ? own->sizeDelta.y : 0;
    for (const auto& option : list_->Options) {
        engine::GameObject* go = container_->InstantiatePrefab(viewTemplate.path, &transform());
        View* view = go ? go->GetComponent<View>() : nullptr;
        if (!view) continue;
        view->Init(option);
        currentOptions_.emplace_back(view);
        if (auto* rect = go->GetComponent<engine::RectTransform>()) {
            // Anchors along the top edge and a pivot at the row's top make the anchored position
            // the distance down from the panel's top.
            rect->anchorMin = {0, 1};
            rect->anchorMax = {1, 1};
            rect->pivot = {0.5f, 1};
            rect->SetAnchoredPosition({0, -y});
            // Only a placed row moves y on, so an option whose view could not be created leaves no
            // gap.
            y += rect->sizeDelta.y;
        }
    }
    if (own) own->sizeDelta.y = y;
}

// Start is defined in this file, so a new kind of option panel needs its own instantiation here.
template class DebugOptionsPanel<FloatOption, FloatOptions, FloatOptionView>;
template class DebugOptionsPanel<ToggleOption, ToggleOptions, ToggleOptionView>;
template class DebugOptionsPanel<InvokableOption, InvokableOptions, InvokableOptionView>;

}  // namespace game
