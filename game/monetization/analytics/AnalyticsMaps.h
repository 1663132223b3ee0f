#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace game {

class LevelCompletingZone;
class OneStoryBuilding;
class BuyingZone;
class LevelSegment;
class ProductStack;
class ProductionStation;
class ParkingActivityPoint;

// The one-time events a level's area names for its own objects: when a signal reports one of the
// subjects, its key is the event sent (once per level number).
class LevelAnalyticsMap : public engine::Component {
public:
    struct Pair {
        engine::Ref<engine::GameObject> AnalyticsSubject;
        std::string EventKey;

        template <class R>
        static void Reflect(R& r) {
            r.Field("AnalyticsSubject", &Pair::AnalyticsSubject).Field("EventKey", &Pair::EventKey);
        }
    };

    template <class R>
    static void Reflect(R& r) {
        r.Field("map", &LevelAnalyticsMap::map);
    }

    bool Contains(const engine::GameObject* subject) const;
    bool Contains(const std::string& key) const;
    // The key of the first pair with that subject; empty when there is none.
    std::string KeyOf(const engine::GameObject* subject) const;

    std::vector<Pair> map;
};

// Something on the level that happened once and names itself; the area's AnalyticsMap gives it its key.
class AnalyticsObserver : public engine::Component {
public:
    engine::Event<AnalyticsObserver*> OnEventOccurred;
    virtual void InvokeEvent() { OnEventOccurred.Invoke(this); }

    void OnDestroy() override { connections_.Clear(); }

protected:
    // The component the observer watches: the one set in the editor, else the one on its own object.
    template <class T>
    T* Observed(const engine::Ref<T>& field) const {
        if (T* set = field.Get()) return set;
        return gameObject().GetComponent<T>();
    }
    engine::Connections connections_;
};

// The observers an area lists, each with the event it stands for.
class AnalyticsMap : public engine::Component {
public:
    struct ObserverStruct {
        engine::Ref<AnalyticsObserver> analyticsObserver;
        std::string eventKey;

        template <class R>
        static void Reflect(R& r) {
            r.Field("analyticsObserver", &ObserverStruct::analyticsObserver).Field("eventKey", &ObserverStruct::eventKey);
        }
    };

    template <class R>
    static void Reflect(R& r) {
        r.Field("map", &AnalyticsMap::map);
    }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }
    void OnDestroy() override { connections_.Clear(); }

    engine::Event<const std::string&> OnNeedSendEvent;
    std::vector<ObserverStruct> map;

private:
    void Connect();
    void OnObserved(AnalyticsObserver* observer);

    bool started_ = false;
    engine::Connections connections_;
};

class LevelCompletingAnalyticsObserver : public AnalyticsObserver {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("levelCompletingZone", &LevelCompletingAnalyticsObserver::levelCompletingZone);
    }
    void Start() override;
    engine::Ref<LevelCompletingZone> levelCompletingZone;
};

class BuildingAnalyticsObserver : public AnalyticsObserver {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("building", &BuildingAnalyticsObserver::building);
    }
    void Start() override;
    engine::Ref<OneStoryBuilding> building;
};

class BuyingAnalyticsObserver : public AnalyticsObserver {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buyingZone", &BuyingAnalyticsObserver::buyingZone);
    }
    void Start() override;
    engine::Ref<BuyingZone> buyingZone;
};

class SegmentFinishAnalyticsObserver : public AnalyticsObserver {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("levelSegment", &SegmentFinishAnalyticsObserver::levelSegment);
    }
    void Start() override;
    engine::Ref<LevelSegment> levelSegment;
};

class SegmentUnlockAnalyticsObserver : public AnalyticsObserver {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("levelSegment", &SegmentUnlockAnalyticsObserver::levelSegment);
    }
    void Start() override;
    engine::Ref<LevelSegment> levelSegment;
};

// Raises its event once, at the needActionsForEvent-th action it counts on this load of the level.
class CountingAnalyticsObserver : public AnalyticsObserver {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("needActionsForEvent", &CountingAnalyticsObserver::needActionsForEvent);
    }
    void CountAction();

    int needActionsForEvent = 1;
    int countActions = 0;
};

class GiveStackAnalyticsObserver : public CountingAnalyticsObserver {
public:
    template <class R>
    static void Reflect(R& r) {
        CountingAnalyticsObserver::Reflect(r);
        r.Field("productStacks", &GiveStackAnalyticsObserver::productStacks);
    }
    void Start() override;
    std::vector<engine::Ref<ProductStack>> productStacks;
};

class TakeFromStationAnalyticsObserver : public CountingAnalyticsObserver {
public:
    template <class R>
    static void Reflect(R& r) {
        CountingAnalyticsObserver::Reflect(r);
        r.Field("productionStations", &TakeFromStationAnalyticsObserver::productionStations);
    }
    void Start() override;
    std::vector<engine::Ref<ProductionStation>> productionStations;
};

// Counts the charges its parking points start.
class ChargeCarAnalyticsObserver : public CountingAnalyticsObserver {
public:
    template <class R>
    static void Reflect(R& r) {
        CountingAnalyticsObserver::Reflect(r);
        r.Field("parkingActivityPoints", &ChargeCarAnalyticsObserver::parkingActivityPoints);
    }
    void Start() override;
    std::vector<engine::Ref<ParkingActivityPoint>> parkingActivityPoints;
};

}  // namespace game
