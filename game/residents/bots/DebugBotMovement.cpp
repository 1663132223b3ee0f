/*
 * Sends the bot to Target's position anew each frame, so it follows while the target is moved.
 * Without a target or a movement control nothing happens.
 */
#include "game/residents/bots/DebugBotMovement.h"

#include "engine/core/Reflection.h"
#include "game/residents/bots/BotMovementControl.h"

namespace game {

static const engine::ComponentRegistration<DebugBotMovement> STOREYLINE_UNIQUE_NAME(registration)("DebugBotMovement");

void DebugBotMovement::Awake() { botMovementControl = gameObject().GetComponent<BotMovementControl>(); }

void DebugBotMovement::Update() {
    auto* control = botMovementControl.Get();
    if (control && Target) control->SetDestination(Target->transform().position());
}

}  // namespace game
