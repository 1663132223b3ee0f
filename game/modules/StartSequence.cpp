/*
 * Chains the application's start to the StartApp signal as nine steps that log themselves.
 */
#include "game/modules/StartSequence.h"

#include "game/foundation/app/AppSignals.h"
#include "game/foundation/app/InitializeModulesCommand.h"
#include "game/foundation/app/Splash.h"
#include "game/foundation/app/SwitchSceneCommand.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/commands/SignalWrapper.h"
#include "game/foundation/save/SaveCommands.h"
#include "game/monetization/consent/TryShowGDPRCommand.h"

namespace game {

void BindStartApp(engine::di::Container& container) {
    // The order of the To calls sets the sequence; the numbers only feed the log. A step added at
    // the end as number 10 would print "10/9" until kStartSteps is raised too.
    BindSignalToCommand<StartApp>(container)
        .To<StartStep<1, TryShowGDPRCommand>>()
        .To<StartStep<2, InitializeSplashCommand>>()
        .To<StartStep<3, StartProcessingSavesCommand>>()
        .To<StartStep<4, InitializeModulesCommand>>()
        .To<StartStep<5, WaitAndApplySaveCommand>>()
        .To<StartStep<6, TryUnblockSavesCommand>>()
        .To<StartStep<7, SwitchToGameCommand>>()
        .To<StartStep<8, SignalWrapper<GameSceneLoaded>>>()
        .To<StartStep<9, HideSplashCommand>>();
}

}  // namespace game
