/*
 * Forwards every static clock call to the world that is current at that moment. The lookup is
 * repeated on each call and nothing is cached here, so after a switch of current world the same
 * call reads the new clock.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::deltaTime() { return World::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return World::Current().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return World::Current().fixedDeltaTime(); }
float Time::time() { return World::Current().time(); }
float Time::unscaledTime() { return World::Current().unscaledTime(); }
float Time::realtimeSinceStartup() { return World::Current().realtimeSinceStartup(); }
float Time::timeScale() { return World::Current().timeScale(); }
void Time::SetTimeScale(float scale) { World::Current().SetTimeScale(scale); }
long Time::frameCount() { return World::Current().frameCount(); }
bool Time::inFixedStep() { return World::Current().inFixedStep(); }

}  // namespace engine
