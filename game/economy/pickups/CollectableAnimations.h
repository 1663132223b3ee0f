#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "game/economy/pickups/CollectableAnimationsSettings.h"

#include <functional>
#include <string_view>

namespace engine {
class Transform;
}

namespace game {

class CollectableText;
class GameWindow;
class IUIFactory;

// The flights of collected pick-ups. Each runs the callback once, when the pick-up has arrived; a
// pick-up destroyed on the way never calls back.
class CollectableAnimations {
public:
    // Without a window factory (tests, tools) there is no heads-up display to fly to.
    CollectableAnimations(const CollectableAnimationsSettings& settings, IUIFactory* uiFactory)
        : Settings(settings), UIFactory(uiFactory) {}

    // Into the player, then as an icon to the money counter.
    void PlayerMoneyCollecting(engine::Transform& item, engine::Transform& collector, std::function<void()> callback);
    // Into the player, then as an icon to the keys counter.
    void PlayerKeyCollecting(engine::Transform& item, engine::Transform& collector, std::function<void()> callback);
    void PlayerBoosterCollecting(engine::Transform& item, engine::Transform& collector, std::function<void()> callback);
    void Collecting(engine::Transform& item, engine::Transform& collector, std::function<void()> callback);
    // Rises while it fades out.
    engine::Sequence CollectableTextAnimation(CollectableText& text, std::function<void()> callback);

    // The heads-up display's counters: the children of the game window with these names.
    static constexpr std::string_view kMoneyCounter = "MoneyCounter";
    static constexpr std::string_view kKeysCounter = "KeysCounter";

    const CollectableAnimationsSettings& Settings;
    IUIFactory* UIFactory;

private:
    void JumpToCollector(engine::Transform& item, engine::Transform& collector, std::function<void()> then);
    // Calls back at once when there is no heads-up display or counter to fly to.
    void MoveToCounter(engine::Transform& item, const engine::TemplateRef& icon, std::string_view counter,
                       std::function<void()> callback);
    GameWindow* FindGameWindow();

    engine::Ref<GameWindow> gameWindow_;
};

}  // namespace game
