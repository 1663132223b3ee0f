#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/values/StoredValue.h"

#include <memory>
#include <optional>
#include <string_view>

namespace game {

// Lets a developer jump to any level: type its number, press move, and the level restarts as that one.
class ChooseLevelDebug : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("field", &ChooseLevelDebug::field)
            .Field("currentLevelNumber", &ChooseLevelDebug::currentLevelNumber)
            .Field("moveButton", &ChooseLevelDebug::moveButton)
            .Field("debugPanel", &ChooseLevelDebug::debugPanel);
        r.Inject(&ChooseLevelDebug::levelProvider_);
        r.Inject(&ChooseLevelDebug::signalBus_);
    }

    // A whole number, or nothing for any other text.
    static std::optional<int> ParseLevel(std::string_view text);

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }
    void EndEdit(const std::string& text);
    void Move();
    int StoredLevel() const { return currentLevel_ ? currentLevel_->Value() : 0; }

    engine::Ref<engine::InputField> field;
    engine::Ref<engine::Text> currentLevelNumber;
    engine::Ref<engine::Button> moveButton;
    // The panel closed after a move; the top of this object's tree when not set.
    engine::Ref<engine::GameObject> debugPanel;

private:
    std::unique_ptr<StoredValue<int>> currentLevel_;
    ILevelProvider* levelProvider_ = nullptr;
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections connections_;
};

}  // namespace game
