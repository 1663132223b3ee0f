#pragma once

#include "engine/core/Component.h"

namespace game {

// Debug controls that wipe what the game keeps between runs.
class ResetSavesDebugComponent : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Method("ResetAllSaves", &ResetSavesDebugComponent::ResetAllSaves);
        r.Method("ClearPreferences", &ResetSavesDebugComponent::ClearPreferences);
        r.Method("ClearPersistentSaves", &ResetSavesDebugComponent::ClearPersistentSaves);
        r.Method("QuitApplication", &ResetSavesDebugComponent::QuitApplication);
    }

    void ResetAllSaves(bool quit);
    void ClearPreferences(bool quit);
    // The save's temporary and backup copies go too, or the next start would restore them.
    void ClearPersistentSaves(bool quit);
    void QuitApplication();
};

}  // namespace game
