/*
 * Splits a level jump in two: ending an edit parses and stores the number, and the move button
 * reads the stored number back. Both do nothing until Start has created the stored value.
 */
#include "game/foundation/debug/ChooseLevelDebug.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/tools/TextFormat.h"

#include <string>

namespace game {

static const engine::ComponentRegistration<ChooseLevelDebug> STOREYLINE_UNIQUE_NAME(registration)("ChooseLevelDebug");

std::optional<int> ChooseLevelDebug::ParseLevel(std::string_view text) { return ParseWholeNumber(text); }

void ChooseLevelDebug::Start() {
    currentLevel_ = std::make_unique<StoredValue<int>>("debug_level", 2);
    if (auto* input = field.Get()) {
        input->SetText(std::to_string(currentLevel_->Value()));
        connections_ += input->onEndEdit.Subscribe([this](const std::string& text) { EndEdit(text); });
    }
    if (auto* text = currentLevelNumber.Get(); text && levelProvider_)
        text->SetText(Format("Lvl: <b>{0}</b>", levelProvider_->CurrentLevelNumber()));
    if (auto* button = moveButton.Get()) connections_ += button->onClick.Subscribe([this] { Move(); });
}

void ChooseLevelDebug::EndEdit(const std::string& text) {
    if (!currentLevel_) return;
    auto parsed = ParseLevel(text);
    // Text that doesn't parse leaves the stored level as it was.
    if (!parsed) {
        engine::Log::Error("Level choice: \"{0}\" is not a whole number", text);
        return;
    }
    // Anything below 2 is stored as 1, so -5 and 0 both give 1. The field is then rewritten to
    // show what was stored.
    currentLevel_->SetValue(*parsed < 2 ? 1 : *parsed);
    if (auto* input = field.Get()) input->SetText(std::to_string(currentLevel_->Value()));
}

void ChooseLevelDebug::Move() {
    if (!currentLevel_ || !levelProvider_ || !signalBus_) return;
    // The level is chosen before the signal, so restart handlers run with the move already made.
    levelProvider_->MoveTo(currentLevel_->Value());
    signalBus_->Fire(LevelRestarting{});
    engine::GameObject* panel = debugPanel.Get();
    if (!panel) panel = &gameObject().transform().root()->gameObject();
    // Comes last because the fallback panel is the root of this component's own tree.
    engine::Destroy(panel);
}

}  // namespace game
