/*
 * Answers the consent pop-up by tapping the middle of its Accept button through the callback it is
 * given. It keeps no state, so the caller asks again until the result is false.
 */
#include "app/autoplay/ConsentStep.h"

#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/monetization/consent/GDPRWindow.h"

namespace storeyline {

bool AcceptConsent(engine::World& world, const std::function<void(engine::Vector2)>& tap) {
    for (auto* popUp : world.FindObjectsOfType<game::GDPRWindowController>()) {
        if (popUp->IsClosing()) continue;
        // Still opening: report it as up, but hold the tap back until it has opened.
        if (popUp->IsOpening()) return true;
        auto* accept = popUp->acceptButton.Get();
        auto* rect = accept ? accept->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        // A missing button leaves rect null too, so accept is not dereferenced then.
        if (!rect || !accept->gameObject().activeInHierarchy()) {
            engine::Log::Error("Autoplay: the consent pop-up has no Accept button");
            return false;
        }
        engine::Log::Info("Autoplay: accept the consent pop-up");
        tap(rect->screenRect().center());
        return true;
    }
    return false;
}

}  // namespace storeyline
