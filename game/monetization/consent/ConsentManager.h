#pragma once

#include <functional>

namespace game {

// Fired once the player's consent flow has been confirmed.
struct ConsentFlowCompleted {};

class IConsentManager {
public:
    virtual ~IConsentManager() = default;
    // Runs the consent flow; onConfirmed is called once it is confirmed (possibly before this returns).
    virtual void HandleConsent(std::function<void()> onConfirmed) = 0;
};

}  // namespace game
