#include "game/monetization/analytics/HearthwickAnalyticsInstaller.h"

#include "game/foundation/modules/ModuleOrder.h"
#include "game/monetization/analytics/GameAnalyticOneTimeEventsSaver.h"

namespace game {

static const ModuleRegistration<HearthwickAnalyticsInstaller> registration(ModuleOrder::HearthwickAnalytics,
                                                                           "HearthwickAnalyticsInstaller");

void HearthwickAnalyticsInstaller::InstallBindings() {
    container().BindInterfacesAndSelfTo<GameAnalyticOneTimeEventsSaver>().AsSingle();
}

}  // namespace game
