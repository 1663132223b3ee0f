#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace game {

class SplinesMovement;

// Brings one car at a time: made from its template, driven in along the in-chain, and later driven out
// along the out-chain and destroyed. Without a chain the car slides straight between two points.
class CarRequester : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("carPrefab", &CarRequester::carPrefab)
            .Field("TEST_from", &CarRequester::TEST_from)
            .Field("TEST_to", &CarRequester::TEST_to)
            .Field("TEST_duration", &CarRequester::TEST_duration)
            .Field("inSplinesMovement", &CarRequester::inSplinesMovement)
            .Field("outSplinesMovement", &CarRequester::outSplinesMovement);
    }

    engine::Event<> CarSpawned;
    engine::Event<> BeforeCarDestroy;

    engine::TemplateRef carPrefab;
    engine::Ref<engine::GameObject> TEST_from;
    engine::Ref<engine::GameObject> TEST_to;
    float TEST_duration = 2;
    engine::Ref<SplinesMovement> inSplinesMovement;
    engine::Ref<SplinesMovement> outSplinesMovement;

    engine::GameObject* CarInstance() const { return carInstance_.Get(); }

    // Ignored while a car exists: the callback is then neither run nor kept.
    void RequestCarIn(std::function<void()> arrived);
    // Ignored without a car; the callback runs once the car is gone.
    void RequestCarOut(std::function<void()> gone);

    void Start() override;
    void OnDestroy() override;

private:
    void DestroyCar();

    engine::Ref<engine::GameObject> carInstance_;
    std::function<void()> inCallback_;
    std::function<void()> outCallback_;
    engine::Connection inFinished_;
    engine::Connection outFinished_;
    engine::Tween slide_;
    bool leaving_ = false;
};

}  // namespace game
