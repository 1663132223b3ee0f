#include "game/economy/shop/ItemBoughtActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/shop/ShopItemsStorage.h"

namespace game {

namespace {
ShopItem* Find(ShopItemsStorage* storage, const std::string& id, const engine::Component& owner) {
    ShopItem* item = storage ? storage->ItemFor(id) : nullptr;
    if (!item) engine::Log::Error("{}: no shop item \"{}\"", owner.gameObject().name(), id);
    return item;
}
}  // namespace

void ItemBoughtSucceededAction::Start() {
    if (ShopItem* item = Find(storage_, shopItem, *this))
        listener_ = item->ItemBoughtSucceeded.Subscribe([this] { onItemBoughtSucceeded.Invoke(); });
}

void ItemBoughtFailedAction::Start() {
    if (ShopItem* item = Find(storage_, shopItem, *this))
        listener_ = item->ItemBoughtFailed.Subscribe([this] { onItemBoughtFailed.Invoke(); });
}

static const engine::ComponentRegistration<ItemBoughtSucceededAction> succeeded("ItemBoughtSucceededAction");
static const engine::ComponentRegistration<ItemBoughtFailedAction> failed("ItemBoughtFailedAction");

}  // namespace game
