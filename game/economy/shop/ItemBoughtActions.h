#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"

#include <string>

namespace game {

class ShopItemsStorage;

// Content reacts to one item's purchases: the editor event runs on each success (or failure).
class ItemBoughtSucceededAction : public engine::Component {
public:
    std::string shopItem;  // the item's Id
    engine::EditorEvent onItemBoughtSucceeded;

    void Start() override;
    void OnDestroy() override { listener_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("shopItem", &ItemBoughtSucceededAction::shopItem);
        r.Field("onItemBoughtSucceeded", &ItemBoughtSucceededAction::onItemBoughtSucceeded);
        r.Inject(&ItemBoughtSucceededAction::storage_);
    }

private:
    ShopItemsStorage* storage_ = nullptr;
    engine::Connection listener_;
};

class ItemBoughtFailedAction : public engine::Component {
public:
    std::string shopItem;
    engine::EditorEvent onItemBoughtFailed;

    void Start() override;
    void OnDestroy() override { listener_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("shopItem", &ItemBoughtFailedAction::shopItem);
        r.Field("onItemBoughtFailed", &ItemBoughtFailedAction::onItemBoughtFailed);
        r.Inject(&ItemBoughtFailedAction::storage_);
    }

private:
    ShopItemsStorage* storage_ = nullptr;
    engine::Connection listener_;
};

}  // namespace game
