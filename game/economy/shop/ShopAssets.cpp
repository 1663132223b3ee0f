/*
 * Holds back asset injections until the container starts, then runs them in queue order, and binds
 * the shared cache and clock.
 */
#include "game/economy/shop/ShopAssets.h"

#include "game/economy/shop/ShopClock.h"

namespace game {

void ShopAssets::Queue(std::function<void(engine::di::Container&)> inject) {
    if (!container_) return;
    if (initialized_)
        inject(*container_);
    else
        pending_.push_back(std::move(inject));
}

void ShopAssets::Initialize() {
    initialized_ = true;
    // The flag is set and the list moved out first, so an injection that loads another asset
    // injects it at once and does not alter the list being walked.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& inject : pending) inject(*container_);
}

}  // namespace game

namespace game {

ShopAssets& InstallShopAssets(engine::di::Container& container) {
    if (!container.HasBinding<ShopAssets>()) container.BindInstance(std::make_shared<ShopAssets>(&container));
    if (!container.HasBinding<IShopClock>())
        container.Bind<IShopClock>().FromInstance(std::make_shared<SystemShopClock>());
    return container.Resolve<ShopAssets>();
}

}  // namespace game
