/*
 * Describes what is saved for a design spot and the component that saves it. The state goes out
 * through Serialize() and comes back through Deserialize(), both keyed to the same struct. The
 * component also holds an optional state, event connections and a timer for its own use between
 * these calls.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/zones/BuyingZoneState.h"
#include "game/foundation/levelstate/LevelSaveable.h"

#include <memory>
#include <optional>

namespace game {

class BuyingZone;
class DesignSelection;
class KeysBuyZoneContainer;
class Timer;

struct DesignSelectionState : LevelSaveableState {
    bool Bought = false;
    // -1 lies outside a list's indices, so a state nobody filled names no variant, while 0 would
    // name the first.
    int SelectedDesignIndex = -1;
    BuyZoneData BuyingZoneState;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Bought", &DesignSelectionState::Bought)
            .Field("SelectedDesignIndex", &DesignSelectionState::SelectedDesignIndex)
            .Field("BuyingZoneState", &DesignSelectionState::BuyingZoneState);
    }
};

// Keeps a design spot across reloads: bought or not, the look shown, and a purchase under way.
class DesignSelectionSaver : public LevelSaveable<DesignSelectionState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("designSelection", &DesignSelectionSaver::designSelection)
            .Field("keysBuyZone", &DesignSelectionSaver::keysBuyZone);
    }

    DesignSelectionState Serialize() override;
    void Deserialize(const DesignSelectionState& state) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Ref<DesignSelection> designSelection;
    engine::Ref<KeysBuyZoneContainer> keysBuyZone;
    // Empty differs from a default state, which would say not bought, with index -1.
    std::optional<DesignSelectionState> state;

private:
    BuyingZone* Zone() const;
    void Restore();

    engine::Connections connections_;
    std::shared_ptr<Timer> resume_;
    bool started_ = false;
};

}  // namespace game
