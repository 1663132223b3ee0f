#include "SaveTestSupport.h"

namespace savetest {
static const game::SaveRecordRegistration<ProgressRecord> progress("TestProgress");
static const game::SaveRecordRegistration<StatesRecord> states("TestStates");
static const game::SaveTypeRegistration<ObjectState, DoorState> door("Storeyline.Tests.DoorState, Storeyline.Tests");
static const game::SaveTypeRegistration<ObjectState, PileState> pile("Storeyline.Tests.PileState, Storeyline.Tests");
}  // namespace savetest
