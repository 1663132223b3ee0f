/*
 * Lets a component run an editor event when one shop item is bought or its purchase fails. The
 * storage must be injected before Start, where the derived class calls Listen to subscribe to the
 * matching event and keep the connection in listener_.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"

#include <string>

namespace game {

class ShopItem;
class ShopItemsStorage;

// Content reacts to one item's purchases: its editor event runs on each success (or failure) while the
// object lives.
class ItemBoughtAction : public engine::Component {
public:
    std::string shopItem;  // the item's Id

    void OnDestroy() override { listener_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("shopItem", &ItemBoughtAction::shopItem);
        r.Inject(&ItemBoughtAction::storage_);
    }

protected:
    // event is a pointer to a ShopItem member, so one routine serves both outcomes; an unknown
    // item id leaves nothing subscribed.
    void Listen(engine::Event<> ShopItem::*event, engine::EditorEvent& raise);

private:
    ShopItemsStorage* storage_ = nullptr;
    engine::Connection listener_;
};

class ItemBoughtSucceededAction : public ItemBoughtAction {
public:
    engine::EditorEvent onItemBoughtSucceeded;
    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        // The base adds shopItem and the storage, without which Listen finds no item.
        ItemBoughtAction::Reflect(r);
        r.Field("onItemBoughtSucceeded", &ItemBoughtSucceededAction::onItemBoughtSucceeded);
    }
};

class ItemBoughtFailedAction : public ItemBoughtAction {
public:
    engine::EditorEvent onItemBoughtFailed;
    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        ItemBoughtAction::Reflect(r);
        r.Field("onItemBoughtFailed", &ItemBoughtFailedAction::onItemBoughtFailed);
    }
};

}  // namespace game
