#pragma once

#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"
#include "game/foundation/tools/Interface.h"

namespace game {

// The editor's references to a scene object that starts or ends a step, as the generic executor and
// finisher hold them: {"ref": id} of the object or of its component.
using TaskExecutorObservable = Interface<ITaskExecutorObservable>;
using TaskFinisherObservable = Interface<ITaskFinisherObservable>;

}  // namespace game
