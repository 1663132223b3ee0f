#pragma once

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/di/Lifecycle.h"

#include <string>
#include <vector>

namespace game {

class LShopItem;
class ShopAssets;

struct ItemsToChoose {
    std::string ItemPath;
    LShopItem* Item = nullptr;
    std::string View;  // the item view template the pop-up shows it with

    template <class R>
    static void Reflect(R& r) {
        r.Field("Item", &ItemsToChoose::ItemPath);
        r.Field("View", &ItemsToChoose::View);
    }
};

// A set of items offered together in a pop-up. A linked offer holds this one back until it is bought
// out; a linked item ends it once that item reaches its limit.
class ShopItemsOffer : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    std::string Name;
    std::string Id;
    std::string Icon;
    std::string Button;
    std::vector<ItemsToChoose> Items;
    std::string GroupView;
    engine::Event<> Changed;
    std::string linkedOfferPath;
    ShopItemsOffer* linkedOffer = nullptr;
    std::string linkedItemPath;
    LShopItem* linkedItem = nullptr;

    bool Exhausted() const;
    bool Available() const;

    void Initialize() override;
    void Dispose() override { listeners_.Clear(); }

    void ResolveReferences(ShopAssets& assets, engine::LoadContext& ctx);

    template <class R>
    static void Reflect(R& r) {
        r.Field("Name", &ShopItemsOffer::Name);
        r.Field("Id", &ShopItemsOffer::Id);
        r.Field("Icon", &ShopItemsOffer::Icon);
        r.Field("Button", &ShopItemsOffer::Button);
        r.Field("Items", &ShopItemsOffer::Items);
        r.Field("GroupView", &ShopItemsOffer::GroupView);
        r.Field("linkedOffer", &ShopItemsOffer::linkedOfferPath);
        r.Field("linkedItem", &ShopItemsOffer::linkedItemPath);
    }

private:
    engine::Connections listeners_;
};

}  // namespace game
