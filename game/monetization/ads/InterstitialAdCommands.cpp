#include "game/monetization/ads/InterstitialAdCommands.h"

namespace game {

engine::Routine InterstitialAdCommand::Execute() { co_return; }

}  // namespace game
