/*
 * Sets up the game's analytics when the module is installed: it declares the signal carrying the
 * frame-time summary, then binds the routers and the saver, each as one shared instance reachable
 * by its interfaces and its own type.
 */
#include "game/monetization/analytics/HearthwickAnalyticsInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/monetization/analytics/GameAnalyticOneTimeEventsSaver.h"
#include "game/monetization/analytics/GameAnalyticOneTimeEventsRouter.h"
#include "game/monetization/analytics/GameEventsRouters.h"

namespace game {

static const ModuleRegistration<HearthwickAnalyticsInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::HearthwickAnalytics,
                                                                           "HearthwickAnalyticsInstaller");

void HearthwickAnalyticsInstaller::InstallBindings() {
    auto& c = container();
    // The bus is resolved here, so its binding has to exist before this module runs.
    c.Resolve<engine::di::SignalBus>().DeclareSignal<FPSAnalyzed>();
    c.BindInterfacesAndSelfTo<VantrelGameEventsRouter>().AsSingle();
    c.BindInterfacesAndSelfTo<GameAnalyticOneTimeEventsSaver>().AsSingle();
    c.BindInterfacesAndSelfTo<GameAnalyticEventsRouter>().AsSingle();
    c.BindInterfacesAndSelfTo<GameAnalyticOneTimeEventsRouter>().AsSingle();
}

}  // namespace game
