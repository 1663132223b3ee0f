#pragma once

#include "game/economy/shop/ShopAssets.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// Every shop asset of family T under a resource folder.
template <class T>
class ResourcesSearcher {
public:
    ResourcesSearcher(ShopAssets& assets, std::string path) : assets_(assets), path(std::move(path)) {}
    std::vector<std::shared_ptr<T>> Find() const { return assets_.LoadAll<T>(path); }

private:
    ShopAssets& assets_;
    std::string path;
};

}  // namespace game
