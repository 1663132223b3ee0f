/*
 * Translates signals about player actions into PlayerGainedExperience on the same bus. Initialize
 * pairs a signal type with the settings field that prices it, and Grant makes the subscription, so
 * nothing is granted before Initialize has run.
 */
#include "game/rewards/leveling/ExperienceGainingSystem.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/digging/DigGround.h"
#include "game/rewards/leveling/IPlayerLevelingSystem.h"
#include "game/unit/player/PlayerSignals.h"

namespace game {

ExperienceGainingSystem::ExperienceGainingSystem(engine::di::Container& c)
    : ExperienceGainingSystem(c.Resolve<engine::di::SignalBus>(), c.Resolve<ExperienceGainingSettings>()) {}

// The lambda takes no argument, so the amount does not depend on what the signal carries. The
// field is read through the member pointer when the signal arrives, so a changed setting counts
// from the next action.
template <class S>
void ExperienceGainingSystem::Grant(int ExperienceGainingSettings::*amount) {
    connections_.push_back(bus_.Subscribe<S>([this, amount] { bus_.Fire(PlayerGainedExperience{settings_.*amount}); }));
}

void ExperienceGainingSystem::Initialize() {
    using S = ExperienceGainingSettings;
    Grant<PlayerCompletedSection>(&S::SectionCompletedExperience);
    Grant<PlayerVacuumedBall>(&S::VacuumCleaningExperience);
    Grant<PlayerChargedCar>(&S::ChargingExperience);
    Grant<PlayerDroppedGarbageBag>(&S::GarbageDroppingExperience);
    Grant<DigGround>(&S::DiggingGroundExperience);
    Grant<PlayerCollectedSwimmingCircle>(&S::SwimmingCircleExperience);
    Grant<PlayerPutProduct>(&S::PutProductExperience);
}

}  // namespace game
