/*
 * Backs float and toggle options with stored values and reports each value to the option's
 * callback. Init creates the store, and a SetValue before it calls Init first, so the callback
 * then hears the stored value and after it the new one.
 */
#include "game/foundation/debug/DebugOptions.h"

#include <algorithm>
#include <cmath>

namespace game {

float FloatOption::Clamped(float value) const {
    // NaN compares false with both bounds, so std::clamp would let it through.
    if (!std::isfinite(value)) value = Default;
    // Swapped bounds still work: Min 5 and Max 1 give the range 1 to 5.
    const float low = std::min(Min, Max), high = std::max(Min, Max);
    return std::clamp(value, low, high);
}

void FloatOption::Init() {
    stored_ = std::make_unique<StoredValue<float>>(Name(), Clamped(Default));
    // A stored value from before the range changed, or edited by hand, is brought back into it.
    const float value = Clamped(stored_->Value());
    if (value != stored_->Value()) stored_->SetValue(value);
    if (OnValueChanged) OnValueChanged(value);
}

void FloatOption::SetValue(float value) {
    if (!stored_) Init();
    stored_->SetValue(Clamped(value));
    if (OnValueChanged) OnValueChanged(stored_->Value());
}

void ToggleOption::Init() {
    stored_ = std::make_unique<StoredValue<bool>>(Name(), Default);
    if (OnValueChanged) OnValueChanged(stored_->Value());
}

void ToggleOption::SetValue(bool value) {
    if (!stored_) Init();
    stored_->SetValue(value);
    if (OnValueChanged) OnValueChanged(value);
}

}  // namespace game

#include "engine/di/Container.h"

namespace game {

void BindDebugOptions(engine::di::Container& c) {
    // The router's binding stands for all four.
    if (c.HasBinding<DebugOptionsRouter>()) return;
    c.Bind<FloatOptions>().AsSingle();
    c.Bind<ToggleOptions>().AsSingle();
    c.Bind<InvokableOptions>().AsSingle();
    c.Bind<DebugOptionsRouter>().AsSingle();
}

}  // namespace game
