#pragma once

#include "engine/core/Event.h"
#include "engine/di/Lifecycle.h"

#include <vector>

namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

class KeysCurrency;
class ResidentsGainingAnimation;
template <class C>
class IInGameCurrencyWallet;

// A developer's notice: this many residents move in.
struct GainResident_DEBUG {
    int Count = 0;
};

class IResidentsGainingSystem {
public:
    virtual ~IResidentsGainingSystem() = default;
};

// Residents move into every floor the player finishes: the chosen design's keys reward, shown on the
// heads-up display and then put into the keys wallet.
class ResidentsGainingSystem : public IResidentsGainingSystem, public engine::di::IInitializable {
public:
    ResidentsGainingSystem(engine::di::SignalBus& bus, IInGameCurrencyWallet<KeysCurrency>& keys,
                           ResidentsGainingAnimation& animation)
        : bus_(bus), keys_(keys), animation_(animation) {}
    explicit ResidentsGainingSystem(engine::di::Container& container);

    void Initialize() override;
    void Gain(int count);

private:
    engine::di::SignalBus& bus_;
    IInGameCurrencyWallet<KeysCurrency>& keys_;
    ResidentsGainingAnimation& animation_;
    std::vector<engine::Connection> connections_;
};

}  // namespace game
