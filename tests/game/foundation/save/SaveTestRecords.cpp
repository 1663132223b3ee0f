/*
 * Static objects register the two test records and the two ObjectState subclasses under fixed
 * names during static initialization, so no test has to register them itself.
 */
#include "SaveTestSupport.h"

namespace savetest {
static const game::SaveRecordRegistration<ProgressRecord> STOREYLINE_UNIQUE_NAME(progress)("TestProgress");
static const game::SaveRecordRegistration<StatesRecord> STOREYLINE_UNIQUE_NAME(states)("TestStates");
static const game::SaveTypeRegistration<ObjectState, DoorState> STOREYLINE_UNIQUE_NAME(door)("Storeyline.Tests.DoorState, Storeyline.Tests");
static const game::SaveTypeRegistration<ObjectState, PileState> STOREYLINE_UNIQUE_NAME(pile)("Storeyline.Tests.PileState, Storeyline.Tests");
}  // namespace savetest
