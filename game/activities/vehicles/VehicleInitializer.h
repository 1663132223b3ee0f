#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/construction/zones/BuyingZoneState.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class BuyingZone;
class GetOutOfVehicle;
class Vehicle;

// Whether a vehicle was bought and used, and how far its zone's payment had come.
struct VehicleState : LevelSaveableState {
    bool VehicleUsed = false;
    bool Bought = false;
    BuyingZoneState BuyingZone;

    template <class R>
    static void Reflect(R& r) {
        r.Field("VehicleUsed", &VehicleState::VehicleUsed)
            .Field("Bought", &VehicleState::Bought)
            .Field("BuyingZone", &VehicleState::BuyingZone);
    }
};

// Sells a vehicle at its zone and keeps what became of it: a used vehicle stays gone on reload, a
// bought one never driven is refunded (it must be bought again), a half paid zone resumes.
class VehicleInitializer : public LevelSaveable<VehicleState> {
public:
    // Load work waits for the zone and the wallet to have started.
    static constexpr float kResumeDelay = 0.15f;
    static constexpr float kGiveMissingMoneyDelay = 0.2f;

    engine::Event<> OnStart;
    engine::Event<> OnBought;
    engine::EditorEvent OnInitializedFromSave;
    engine::Ref<GetOutOfVehicle> getOutOfVehicle;
    engine::Ref<Vehicle> vehicle;
    engine::Ref<BuyingZone> buyingZone;
    bool shouldGiveMissingMoney = false;
    std::vector<engine::Ref<engine::GameObject>> carRelated;
    std::optional<VehicleState> state;

    void Initialize();
    void ResumeBuyZone();
    VehicleState Serialize() override;
    void Deserialize(const VehicleState& loaded) override;

    void Start() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("OnInitializedFromSave", &VehicleInitializer::OnInitializedFromSave)
            .Field("getOutOfVehicle", &VehicleInitializer::getOutOfVehicle)
            .Field("vehicle", &VehicleInitializer::vehicle)
            .Field("buyingZone", &VehicleInitializer::buyingZone)
            .Field("shouldGiveMissingMoney", &VehicleInitializer::shouldGiveMissingMoney)
            .Field("carRelated", &VehicleInitializer::carRelated);
    }

private:
    void Purchase();
    void ShowUsed();
    void Later(float delay, void (VehicleInitializer::*call)());
    void GiveMissingMoney();

    engine::Connections connections_;
    std::vector<engine::Tween> delayed_;
};

// The tile placer's step: begins when the initializer starts, ends when the vehicle is bought.
class TilePlacerObsarvable : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    engine::Ref<VehicleInitializer> vehicleInitializer;

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("vehicleInitializer", &TilePlacerObsarvable::vehicleInitializer);
    }

private:
    engine::Connections connections_;
};

}  // namespace game
