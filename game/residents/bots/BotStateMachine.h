#pragma once

#include "game/foundation/states/SimpleStateMachine.h"
#include "game/foundation/states/State.h"

namespace game {

class BotStateMachine;

// Base of every bot state: a component on a child object of the bot, on exactly while it is active.
class UnitState : public TypedState<UnitState, BotStateMachine> {};

// Drives a bot, worker or builder; its template chooses the first state.
class BotStateMachine : public SimpleStateMachine<UnitState> {};

}  // namespace game
