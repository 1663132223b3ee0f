#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/di/Lifecycle.h"

#include <functional>

namespace engine::di {
class Container;
class SignalBus;
}

namespace game {

class IUIFactory;
struct RewardedAdRequested;

// Tells the player why a rewarded advert they asked for did not come: every refused request opens the
// no-video prompt, saying there is no internet or simply no advert right now.
class VideoAvailabilityPromptSystem : public engine::di::IInitializable {
public:
    void Initialize() override;
    bool NoInternetConnection() const { return !HasInternet(); }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&VideoAvailabilityPromptSystem::SignalBus).Inject(&VideoAvailabilityPromptSystem::UIFactory);
    }

    engine::di::SignalBus* SignalBus = nullptr;
    IUIFactory* UIFactory = nullptr;
    // The device's reachability; tests put their own network here.
    std::function<bool()> HasInternet;

private:
    void OnRequested(const RewardedAdRequested& request);

    engine::Connection requested_;
};

// The prompt system under its interfaces and its own type; the game's systems module calls it.
void BindVideoAvailabilityPrompt(engine::di::Container& container);

}  // namespace game
