/*
 * Connects purchase events of a shop item to editor events: each Start hands Listen the ShopItem
 * event it wants, and Listen finds the item in the storage by id.
 */
#include "game/economy/shop/ItemBoughtActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/shop/ShopItemsStorage.h"

namespace game {

void ItemBoughtAction::Listen(engine::Event<> ShopItem::*event, engine::EditorEvent& raise) {
    ShopItem* item = storage_ ? storage_->ItemFor(shopItem) : nullptr;
    if (!item) {
        engine::Log::Error("{}: no shop item \"{}\"", gameObject().name(), shopItem);
        return;
    }
    // The lambda holds a reference to raise, a member of the derived component, so OnDestroy must
    // disconnect before that member goes.
    listener_ = (item->*event).Subscribe([&raise] { raise.Invoke(); });
}

void ItemBoughtSucceededAction::Start() { Listen(&ShopItem::ItemBoughtSucceeded, onItemBoughtSucceeded); }
void ItemBoughtFailedAction::Start() { Listen(&ShopItem::ItemBoughtFailed, onItemBoughtFailed); }

static const engine::ComponentRegistration<ItemBoughtSucceededAction> STOREYLINE_UNIQUE_NAME(succeeded)("ItemBoughtSucceededAction");
static const engine::ComponentRegistration<ItemBoughtFailedAction> STOREYLINE_UNIQUE_NAME(failed)("ItemBoughtFailedAction");

}  // namespace game
