#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Template.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}
namespace engine::di {
class Container;
}

namespace game {

class CashBooster;
class IShop;
class LShopItem;
class ShopAssets;
class ShopItemView;
class ShopGroupView;

// Items in the order a group lists them, each with the template its view is made from.
using ShopItemViewTemplates = std::vector<std::pair<LShopItem*, std::string>>;

// One group of the shop window: its items by resource path and the templates of the group and of each
// item's view.
struct ShopGroup {
    std::string ShopItemViewPrefab;
    std::string ShopGroupViewPrefab;
    std::vector<std::string> ShopItems;

    template <class R>
    static void Reflect(R& r) {
        r.Field("ShopItemViewPrefab", &ShopGroup::ShopItemViewPrefab);
        r.Field("ShopGroupViewPrefab", &ShopGroup::ShopGroupViewPrefab);
        r.Field("ShopItems", &ShopGroup::ShopItems);
    }
};

// One item with its name, icon, price, stock and refill timer; a tap buys it through the shop.
class ShopItemView : public engine::Component {
public:
    // Raised after each successful purchase of the item.
    engine::Event<LShopItem*> OnBuy;

    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Text> counterText;
    engine::Ref<engine::Text> timer;
    engine::Ref<engine::GameObject> counter;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> button;
    bool hideButton = true;
    std::vector<engine::Ref<engine::GameObject>> hideIfNotAvailable;

    virtual void Initialize(LShopItem& item);
    virtual bool GetAvailability() const;
    virtual std::string GetTimerText() const;
    void Refresh();
    LShopItem* Item() const { return shopItem_; }

    void Update() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("name", &ShopItemView::name).Field("description", &ShopItemView::description);
        r.Field("price", &ShopItemView::price).Field("counterText", &ShopItemView::counterText);
        r.Field("timer", &ShopItemView::timer).Field("counter", &ShopItemView::counter);
        r.Field("icon", &ShopItemView::icon).Field("button", &ShopItemView::button);
        r.Field("hideButton", &ShopItemView::hideButton);
        r.Field("hideIfNotAvailable", &ShopItemView::hideIfNotAvailable);
        r.Inject(&ShopItemView::shop_);
    }

protected:
    engine::Connections itemListeners_;

private:
    IShop* shop_ = nullptr;
    LShopItem* shopItem_ = nullptr;
};

// The cash boost's item: not for sale while a boost runs, and its timer counts that boost down.
class CashBoostItemView : public ShopItemView {
public:
    void Initialize(LShopItem& item) override;
    bool GetAvailability() const override;
    std::string GetTimerText() const override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        ShopItemView::Reflect(r);
        r.Inject(&CashBoostItemView::booster_);
    }

private:
    CashBooster* booster_ = nullptr;
    engine::Connections boosterListeners_;
};

class ShopItemViewsFactory {
public:
    explicit ShopItemViewsFactory(engine::di::Container& container) : container_(container) {}
    // Null (logged) when the template is missing or has no ShopItemView.
    ShopItemView* Create(LShopItem& item, const std::string& viewTemplate, engine::Transform& parent);

private:
    engine::di::Container& container_;
};

// The views of one group; items whose bought limit is reached get none.
class ShopGroupView : public engine::Component {
public:
    std::vector<engine::Ref<ShopItemView>> ItemViews;
    engine::Ref<engine::GameObject> itemsParent;

    void Initialize(const ShopItemViewTemplates& items);

    template <class R>
    static void Reflect(R& r) {
        r.Field("itemsParent", &ShopGroupView::itemsParent);
        r.Inject(&ShopGroupView::itemViewsFactory_);
    }

private:
    ShopItemViewsFactory* itemViewsFactory_ = nullptr;
};

class ShopGroupViewsFactory {
public:
    explicit ShopGroupViewsFactory(engine::di::Container& container) : container_(container) {}
    ShopGroupView* Create(const std::string& groupTemplate, const ShopItemViewTemplates& items,
                          engine::Transform& parent);

private:
    engine::di::Container& container_;
};

// Lays rows out top to bottom across their parent, each as tall as its share of the weights, with a gap
// in pixels between them.
void StackRows(const std::vector<engine::GameObject*>& rows, const std::vector<float>& weights, float gap);
constexpr float kRowGap = 10;

// The item at each path of a group, null (logged once by the asset cache) where there is none.
LShopItem* FindShopItem(ShopAssets& assets, const std::string& path);

}  // namespace game
