/*
 * Declares the price list of player actions and the system that pays it out. The system is given a
 * bus and the settings, and on Initialize subscribes to the action signals; from then on it works
 * by itself, answering them with experience signals on the same bus.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/di/Lifecycle.h"

#include <vector>

namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

// "Settings/Game/ExperienceGainingSettings": the experience each player action is worth.
struct ExperienceGainingSettings {
    // Kept for the asset's sake; staging a segment is worth nothing by itself.
    int SegmentStagedExperience = 0;
    // An amount left at 0 does not silence its action: the experience signal still goes out,
    // carrying 0 points.
    int SectionCompletedExperience = 0;
    int VacuumCleaningExperience = 0;
    int ChargingExperience = 0;
    int GarbageDroppingExperience = 0;
    int DiggingGroundExperience = 0;
    int SwimmingCircleExperience = 0;
    int PutProductExperience = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("SegmentStagedExperience", &ExperienceGainingSettings::SegmentStagedExperience);
        r.Field("SectionCompletedExperience", &ExperienceGainingSettings::SectionCompletedExperience);
        r.Field("VacuumCleaningExperience", &ExperienceGainingSettings::VacuumCleaningExperience);
        r.Field("ChargingExperience", &ExperienceGainingSettings::ChargingExperience);
        r.Field("GarbageDroppingExperience", &ExperienceGainingSettings::GarbageDroppingExperience);
        r.Field("DiggingGroundExperience", &ExperienceGainingSettings::DiggingGroundExperience);
        r.Field("SwimmingCircleExperience", &ExperienceGainingSettings::SwimmingCircleExperience);
        r.Field("PutProductExperience", &ExperienceGainingSettings::PutProductExperience);
    }
};

// Has no operations, because the system is driven by signals alone; it gives the container a type
// to bind and allows destruction through the base.
class IExperienceGainingSystem {
public:
    virtual ~IExperienceGainingSystem() = default;
};

// Turns the player's actions into experience.
class ExperienceGainingSystem : public IExperienceGainingSystem, public engine::di::IInitializable {
public:
    // Both arguments are kept by reference, so they must outlive the system.
    ExperienceGainingSystem(engine::di::SignalBus& bus, const ExperienceGainingSettings& settings)
        : bus_(bus), settings_(settings) {}
    explicit ExperienceGainingSystem(engine::di::Container& container);

    void Initialize() override;

private:
    // S is the signal to listen for and amount selects the settings field. The body is in the
    // .cpp, so it can be instantiated only there.
    template <class S>
    void Grant(int ExperienceGainingSettings::*amount);

    engine::di::SignalBus& bus_;
    const ExperienceGainingSettings& settings_;
    std::vector<engine::Connection> connections_;
};

}  // namespace game
