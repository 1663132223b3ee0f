/*
 * Runs a shop item's purchase state: its pricings, their stacks and reload times, and the count of
 * purchases. Initialize restores the saved state and catches up on refills, Tick adds refills as
 * they fall due, and the purchase handlers apply the outcome and announce it. The pricings are
 * stored in Prefs under the item's Id, with the count in a separate value, and are saved after a
 * refill or a paid purchase and on Dispose.
 */
#include "game/economy/shop/ShopItem.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/economy/shop/Currency.h"
#include "game/economy/shop/ShopAssets.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace game {

StoredValue<int>& ShopItem::BoughtCountValue() const {
    // The key is built once, from Id(), so the id must be final before the first use.
    if (!boughtCount_) boughtCount_ = std::make_unique<StoredValue<int>>(Id() + "BoughtCount", 0);
    return *boughtCount_;
}

int ShopItem::BoughtCount() const { return BoughtCountValue().Value(); }
void ShopItem::SetBoughtCount(int value) { BoughtCountValue().SetValue(value); }

bool ShopItem::Available() const {
    for (auto& p : Pricings)
        if (p.Available()) return true;
    return false;
}

const Pricing* ShopItem::CurrentPricing() const {
    // Asset order is the priority: a limited pricing listed before an unlimited one applies until
    // its stack of, say, 2 is used up, then the next one does.
    for (auto& p : Pricings)
        if (p.Available()) return &p;
    return nullptr;
}

Pricing* ShopItem::CurrentPricing() { return const_cast<Pricing*>(std::as_const(*this).CurrentPricing()); }

const Currency* ShopItem::CurrentCurrency() const {
    const Pricing* p = CurrentPricing();
    return p ? p->Currency : nullptr;
}

const Pricing* ShopItem::ReloadingPricing() const {
    for (auto& p : Pricings)
        if (!p.Available()) return &p;
    return nullptr;
}

std::vector<const Currency*> ShopItem::Currencies() const {
    std::vector<const Currency*> out;
    for (auto& p : Pricings) out.push_back(p.Currency);
    return out;
}

bool ShopItem::AvailableFor(const Currency* currency) const {
    for (auto& p : Pricings)
        if (p.Currency == currency) return true;
    return false;
}

// Restore reads back only the stack, the availability and the two times; price and limits come
// from the asset, so changes there override an old save.
std::string ShopItem::Serialize() const {
    engine::Json list = engine::Json::array();
    for (auto& p : Pricings) {
        engine::Json entry = engine::Json::object();
        entry["Price"] = p.Price;
        entry["LimitedQuantity"] = p.LimitedQuantity;
        entry["MaxStack"] = p.MaxStack;
        entry["MinutesToReload"] = p.MinutesToReload;
        entry["NextStackAvailableAt"] = p.NextStackAvailableAt;
        entry["NextStackAvailableAtTimeSpan"] = FormatTimeSpan(p.NextStackAvailableAtTimeSpan);
        entry["LastBoughtTime"] = FormatShopTime(p.LastBoughtTime);
        entry["NextStackTime"] = FormatShopTime(p.NextStackTime);
        entry["CurrentStack"] = p.CurrentStack();
        entry["Available"] = p.Available();
        list.push_back(std::move(entry));
    }
    return list.dump();
}

void ShopItem::Save() const { engine::Prefs::SetString(Id(), Serialize()); }

std::vector<engine::Json> ShopItem::Deserialize() {
    // A first run stores the asset's own state, so the read below finds a list.
    if (!engine::Prefs::HasKey(Id())) Save();
    std::string error = "not a list";
    auto parsed = engine::ParseJsonText<engine::Json>(engine::Prefs::GetString(Id()), &error);
    if (!parsed || !parsed->is_array()) {
        engine::Log::Error("Shop item \"{}\": the stored pricings are unreadable ({}); the asset's are used", Id(),
                           error);
        return {};
    }
    return std::vector<engine::Json>(parsed->begin(), parsed->end());
}

namespace {

// The stored parts of one pricing; a member that is missing or of another type keeps the asset's value.
void Restore(Pricing& p, const engine::Json& saved) {
    if (!saved.is_object()) return;
    if (auto it = saved.find("CurrentStack"); it != saved.end() && it->is_number_integer()) {
        long long stack = it->get<long long>();
        // With MaxStack 5 a stored 8 becomes 5; the inner max keeps the upper bound from falling
        // below 0, which clamp requires.
        if (p.LimitedQuantity) stack = std::clamp<long long>(stack, 0, std::max(0, p.MaxStack));
        p.SetCurrentStack(static_cast<int>(std::clamp<long long>(stack, INT_MIN, INT_MAX)));
    }
    auto time = [&](const char* key, ShopTime& out) {
        if (auto it = saved.find(key); it != saved.end() && it->is_string())
            if (auto t = ParseShopTime(it->get_ref<const std::string&>())) out = *t;
    };
    time("LastBoughtTime", p.LastBoughtTime);
    time("NextStackTime", p.NextStackTime);
    if (auto it = saved.find("Available"); it != saved.end() && it->is_boolean()) p.SetAvailable(it->get<bool>());
}

}  // namespace

void ShopItem::Initialize() {
    auto saved = Deserialize();
    ShopTime now = Now();
    bool changed = false;
    pricingListeners_.Clear();
    for (size_t i = 0; i < Pricings.size(); ++i) {
        Pricing& p = Pricings[i];
        // Saved entries match by position, so pricings must keep their order across asset edits.
        // Restoring before subscribing keeps PricingsChanged quiet until the refills below.
        if (i < saved.size()) Restore(p, saved[i]);
        pricingListeners_ += p.AvailabilityChanged.Subscribe([this] { PricingsChanged.Invoke(); });
        pricingListeners_ += p.CurrentStackChanged.Subscribe([this] { PricingsChanged.Invoke(); });
        // The call stands left of ||, so a change in one pricing cannot skip the next.
        changed = p.Initialize(now) || changed;
    }
    BoughtCountValue();
    if (changed) Save();
}

void ShopItem::Tick() {
    ShopTime now = Now();
    bool refilled = false;
    for (auto& p : Pricings) refilled = p.Tick(now) || refilled;
    if (refilled) Save();
}

void ShopItem::Dispose() {
    // Saved before the loop fills the stacks in memory; the other way round would store full
    // stacks.
    Save();
    for (auto& p : Pricings) {
        p.NextStackAvailableAt = 0;
        p.SetCurrentStack(p.MaxStack);
    }
}

void ShopItem::OnItemBoughtSucceeded() {
    // The effect, the count and the stack are settled before the event, so its listeners see the
    // finished purchase.
    BoughtSucceeded();
    int count = BoughtCount();
    if (count < INT_MAX) SetBoughtCount(count + 1);
    // The pricing current after the effect pays: an effect may change what is available.
    if (Pricing* p = CurrentPricing()) {
        p->OnBought(Now());
        Save();
    }
    ItemBoughtSucceeded.Invoke();
}

void ShopItem::OnItemBoughtFailed() {
    BoughtFailed();
    ItemBoughtFailed.Invoke();
}

void ShopItem::ResetSavesToCurrentState() {
    Save();
    SetBoughtCount(0);
}

void ShopItem::ResolveReferences(ShopAssets& assets, engine::LoadContext& ctx) {
    // The index goes into the field name, so an error points at one pricing, such as
    // Pricings[0].Currency; an empty path leaves null.
    for (size_t i = 0; i < Pricings.size(); ++i)
        Pricings[i].Currency =
            assets.Reference<Currency>(Pricings[i].CurrencyPath, ctx, "Pricings[" + std::to_string(i) + "].Currency");
}

}  // namespace game
