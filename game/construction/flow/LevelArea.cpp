/*
 * Prepares a level area as it wakes: references left unset are looked up among the area's own
 * objects, inactive ones included, while those already set are kept. The buying zones are gathered
 * only after the activity zones are known, because they are read from them. The base class wakes
 * last, with these fields already filled.
 */
#include "game/construction/flow/LevelArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/zones/BuyingZone.h"

namespace game {

static const engine::ComponentRegistration<LevelArea> STOREYLINE_UNIQUE_NAME(levelAreaRegistration)("LevelArea");

void LevelArea::Awake() {
    if (!Player) Player = engine::Ref(gameObject().GetComponentInChildren<game::Player>(true));
    if (!Building) Building = engine::Ref(gameObject().GetComponentInChildren<MultiStoreyBuilding>(true));
    // The area wakes before its children are marked active, so "active" here is active in the template:
    // every object from the component's up to the area switched on.
    auto activeInTemplate = [this](const engine::Component& component) {
        // The walk stops at the area's own transform without testing it, so the area's own state
        // does not count and a component placed on the area itself passes.
        for (const engine::Transform* t = &component.transform(); t && t != &transform(); t = t->parent())
            if (!t->gameObject().activeSelf()) return false;
        return true;
    };
    // The first match in search order wins. The zone search below has no such check for being
    // switched on.
    if (!PassiveIncome)
        for (auto* component : gameObject().GetComponentsInChildren<engine::Component>(true))
            if (dynamic_cast<IPassiveIncome*>(component) && activeInTemplate(*component)) {
                PassiveIncome = engine::Ref<engine::Component>(component);
                break;
            }
    auto fill = [this](Interface<ILevelActivityZone>& zone, LevelActivityZoneKind kind) {
        if (zone.Item()) return;
        for (auto* component : gameObject().GetComponentsInChildren<engine::Component>(true))
            if (auto* z = dynamic_cast<ILevelActivityZone*>(component); z && z->ZoneKind() == kind) {
                zone.SetItem(z);
                return;
            }
    };
    fill(ParkingLotZone, LevelActivityZoneKind::ParkingLot);
    fill(GarbageZone, LevelActivityZoneKind::Garbage);
    fill(GolfZone, LevelActivityZoneKind::Golf);
    // Rebuilt from nothing, so entries already in the list do not survive waking.
    ZonesBuy.clear();
    for (auto* zone : {GarbageZone.Item(), GolfZone.Item(), ParkingLotZone.Item()})
        if (zone && zone->ZoneBuyingZone()) ZonesBuy.emplace_back(zone->ZoneBuyingZone());
    LevelAreaBase::Awake();
}

engine::GameObject* LevelArea::BuyZoneObject(const ILevelActivityZone* zone) {
    BuyingZone* buying = zone ? zone->ZoneBuyingZone() : nullptr;
    return buying ? &buying->gameObject() : nullptr;
}

// Unset entries are skipped, so a list that holds only unset entries still blocks ads, unlike an
// empty list.
bool LevelArea::AllowsAds() const {
    if (AdBlockingBuildings.empty()) return true;
    for (const auto& building : AdBlockingBuildings)
        if (building && building->Completed()) return true;
    return false;
}

}  // namespace game
