/*
 * Holds a command chain through a coroutine: Execute just starts Wait, and the lock taken there is
 * released when the coroutine resumes after its delay or frame.
 */
#include "game/foundation/flow/WaitCommands.h"

namespace game {

void WaitForSecondsCommand::Execute() { CoroutineProvider->StartCoroutine(Wait()); }

engine::Routine WaitForSecondsCommand::Wait() {
    Lock();
    co_await engine::WaitForSeconds{Seconds()};
    Unlock();
}

void WaitFrameCommand::Execute() { CoroutineProvider->StartCoroutine(Wait()); }

engine::Routine WaitFrameCommand::Wait() {
    Lock();
    co_await engine::NextFrame{};
    Unlock();
}

}  // namespace game
