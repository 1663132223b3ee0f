#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/flow/ILevelSegmentFinisher.h"

#include <vector>

namespace game {

class BuyingZone;
class OneStoryBuilding;
class SaveableCounter;

// A finisher that starts listening to its source when it starts and stops at the first finish.
class ALevelSegmentFinisher : public engine::Component, public ILevelSegmentFinisher {
public:
    engine::Event<>& OnFinished() override { return onFinished_; }
    bool Finished() const override { return finished_; }

    void Start() override { Subscribe(); }
    void OnDestroy() override { Unsubscribe(); }
    virtual void Finish();

protected:
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;

private:
    engine::Event<> onFinished_;
    bool finished_ = false;
};

// Finished by a developer, from the debug tools or an editor button.
class DebugLevelSegmentFinisher : public ALevelSegmentFinisher {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Method("Finish", &DebugLevelSegmentFinisher::Finish);
    }

protected:
    void Subscribe() override {}
    void Unsubscribe() override {}
};

// Finished when its level counter reaches its target.
class SaveableCounterSegmentFinisher : public ALevelSegmentFinisher {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("counter", &SaveableCounterSegmentFinisher::counter);
    }

    engine::Ref<SaveableCounter> counter;

protected:
    void Subscribe() override;
    void Unsubscribe() override { reached_.Disconnect(); }

private:
    engine::Connection reached_;
};

// Finished when its buying zone is bought.
class BuySegmentFinisher : public ALevelSegmentFinisher {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buyingZone", &BuySegmentFinisher::buyingZone);
    }

    engine::Ref<BuyingZone> buyingZone;

protected:
    void Subscribe() override;
    void Unsubscribe() override {
        bought_.Disconnect();
        restored_.Disconnect();
    }

private:
    engine::Connection bought_;
    engine::Connection restored_;
};

// Finished when the first of its one-storey buildings is built and emptied.
class OneStoreyBuildingSegmentFinisher : public ALevelSegmentFinisher {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("oneStoryBuildings", &OneStoreyBuildingSegmentFinisher::oneStoryBuildings);
    }

    std::vector<engine::Ref<OneStoryBuilding>> oneStoryBuildings;

protected:
    void Subscribe() override;
    void Unsubscribe() override { emptied_.Clear(); }

private:
    engine::Connections emptied_;
};

}  // namespace game
