#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Ref.h"
#include "game/monetization/consent/UserConsent.h"
#include "game/ui/windows/Window.h"

namespace game {

class IUIFactory;

// The consent pop-up: a header, the statement, links to the terms and the privacy policy, and Accept.
// Right-to-left and complex scripts are shaped and ordered by the text layer, so every language's texts
// are set as written.
class GDPRWindowController : public Window {
public:
    engine::Ref<engine::Text> header;
    engine::Ref<engine::Text> mainText;
    engine::Ref<engine::Text> termsText;
    engine::Ref<engine::Text> privacyText;
    engine::Ref<engine::Text> acceptText;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> termsButton;
    engine::Ref<engine::Button> privacyButton;

    void Initialize(std::function<void()> onAccept, const UserConsentLanguage& texts, std::string termsLink,
                    std::string privacyLink);
    void Accept();
    void OnDestroy() override { clicks_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        Window::Reflect(r);
        r.Field("header", &GDPRWindowController::header).Field("mainText", &GDPRWindowController::mainText);
        r.Field("termsText", &GDPRWindowController::termsText).Field("privacyText", &GDPRWindowController::privacyText);
        r.Field("acceptText", &GDPRWindowController::acceptText);
        r.Field("acceptButton", &GDPRWindowController::acceptButton);
        r.Field("termsButton", &GDPRWindowController::termsButton);
        r.Field("privacyButton", &GDPRWindowController::privacyButton);
    }

private:
    std::function<void()> onAccept_;
    engine::Connections clicks_;
    bool accepted_ = false;
};

// A link text as the buttons show it: trimmed, and a long one (18 characters or more) broken at its last
// space.
std::string LinkButtonText(std::string_view text);

// Opens the pop-up through the window factory in the global root.
class WindowConsentPopUp : public IConsentPopUp {
public:
    explicit WindowConsentPopUp(IUIFactory& factory) : factory_(factory) {}
    bool Show(const UserConsentLanguage& texts, const UserConsentSettings& settings,
              std::function<void()> onAccept) override;

private:
    IUIFactory& factory_;
};

}  // namespace game
