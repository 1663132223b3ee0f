/*
 * Makes a car from a template, moves it in, and on a later request moves it out and destroys it.
 * Both directions go by a spline chain if one is set, else by a straight tween. carInstance_ and
 * leaving_ hold the state: they decide which requests are accepted and which chain ends count.
 */
#include "game/activities/vehicles/CarRequester.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/activities/vehicles/SplinesMovement.h"

namespace game {

static const engine::ComponentRegistration<CarRequester> STOREYLINE_UNIQUE_NAME(registration)("CarRequester");

void CarRequester::Start() {
    if (auto* chain = inSplinesMovement.Get())
        inFinished_ = chain->Finished.Subscribe([this] {
            if (leaving_ || !carInstance_) return;
            // The callback is moved out and the member emptied before the call, so a request made
            // from inside it can store its own without being overwritten.
            auto callback = std::move(inCallback_);
            inCallback_ = {};
            if (callback) callback();
        });
    if (auto* chain = outSplinesMovement.Get())
        outFinished_ = chain->Finished.Subscribe([this] {
            if (!leaving_) return;
            // The car goes first, so the callback can already ask for the next one; RequestCarIn
            // refuses while carInstance_ is set.
            DestroyCar();
            auto callback = std::move(outCallback_);
            outCallback_ = {};
            if (callback) callback();
        });
}

void CarRequester::OnDestroy() {
    inFinished_.Disconnect();
    outFinished_.Disconnect();
    slide_.Kill();
}

void CarRequester::RequestCarIn(std::function<void()> arrived) {
    if (carInstance_) return;
    engine::InstantiateOptions options;
    options.parent = &transform();
    engine::GameObject* car = engine::Instantiate(carPrefab, options);
    if (!car) {
        engine::Log::Error("CarRequester \"{}\": no car could be made from \"{}\"", gameObject().name(), carPrefab.path);
        return;
    }
    carInstance_ = car;
    leaving_ = false;
    if (auto* chain = inSplinesMovement.Get()) {
        car->transform().SetPosition(chain->transform().position());
        // Stored before the start because a chain without splines raises Finished inside
        // StartMovement.
        inCallback_ = std::move(arrived);
        chain->StartMovement(car->transform());
    } else {
        if (auto* from = TEST_from.Get()) car->transform().SetPosition(from->transform().position());
        // Without TEST_to the target is the car's own place, so the arrival still comes through
        // the tween.
        engine::Vector3 to = TEST_to ? TEST_to->transform().position() : car->transform().position();
        slide_.Kill();
        slide_ = engine::Tweens::Move(car->transform(), to, TEST_duration)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([arrived = std::move(arrived)] {
                         if (arrived) arrived();
                     });
    }
    CarSpawned.Invoke();
}

void CarRequester::RequestCarOut(std::function<void()> gone) {
    engine::GameObject* car = carInstance_.Get();
    if (!car || leaving_) return;
    // Set before the chain starts, since the out handler ignores an end that comes while this is
    // false.
    leaving_ = true;
    if (auto* chain = outSplinesMovement.Get()) {
        car->transform().SetPosition(chain->transform().position());
        outCallback_ = std::move(gone);
        chain->StartMovement(car->transform());
        return;
    }
    engine::Vector3 to = TEST_from ? TEST_from->transform().position() : car->transform().position();
    slide_.Kill();
    slide_ = engine::Tweens::Move(car->transform(), to, TEST_duration)
                 .SetEase(engine::Ease::Linear)
                 .OnComplete([this, gone = std::move(gone)] {
                     DestroyCar();
                     if (gone) gone();
                 });
}

void CarRequester::DestroyCar() {
    // Listeners run while CarInstance still returns the car.
    BeforeCarDestroy.Invoke();
    if (auto* car = carInstance_.Get()) engine::Destroy(car);
    carInstance_.Reset();
    leaving_ = false;
}

}  // namespace game
