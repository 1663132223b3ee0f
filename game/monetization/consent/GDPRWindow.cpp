/*
 * Fills the consent pop-up with texts and links and reports the player's acceptance once.
 * WindowConsentPopUp creates the window and hands it the callback; the window subscribes its
 * buttons, and Accept closes it before the callback runs. Labels and buttons that are not set are
 * skipped.
 */
#include "game/monetization/consent/GDPRWindow.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "game/ui/windows/IUIFactory.h"

namespace game {

static const engine::ComponentRegistration<GDPRWindowController> STOREYLINE_UNIQUE_NAME(registration)("GDPRWindowController");

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Characters, not bytes: the texts are UTF-8.
size_t CodePoints(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "é" is the two bytes C3
    // A9 and counts as one.
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void Set(engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

void OpenLink(const std::string& link) {
    if (link.empty()) return;
    // The platform's opener takes web addresses only and starts the handler without a shell.
    if (!engine::OpenURL(link)) engine::Log::Warning("Consent: the link could not be opened");
}

}  // namespace

std::string LinkButtonText(std::string_view text) {
    std::string trimmed = Trim(text);
    if (CodePoints(trimmed) < 18) return trimmed;
    // "Read Privacy Policy" has 19 characters and becomes "Read Privacy" over "Policy"; a single
    // long word has no space and stays on one line.
    if (auto space = trimmed.find_last_of(' '); space != std::string::npos) trimmed[space] = '\n';
    return Trim(trimmed);
}

void GDPRWindowController::Initialize(std::function<void()> onAccept, const UserConsentLanguage& texts,
                                      std::string termsLink, std::string privacyLink) {
    onAccept_ = std::move(onAccept);
    Set(header, Trim(texts.GDPRHeader));
    Set(mainText, Trim(texts.GDPRDescription));
    Set(termsText, LinkButtonText(texts.GDPRTermsButton));
    Set(privacyText, LinkButtonText(texts.GDPRPrivacyButton));
    Set(acceptText, Trim(texts.GDPRAcceptButton));
    // Dropping the old subscriptions first keeps a repeated Initialize from making one click act
    // twice.
    clicks_.Clear();
    if (auto* b = acceptButton.Get()) clicks_.Add(b->onClick.Subscribe([this] { Accept(); }));
    if (auto* b = termsButton.Get()) clicks_.Add(b->onClick.Subscribe([link = std::move(termsLink)] { OpenLink(link); }));
    if (auto* b = privacyButton.Get())
        clicks_.Add(b->onClick.Subscribe([link = std::move(privacyLink)] { OpenLink(link); }));
}

void GDPRWindowController::Accept() {
    // A second click, or a call after the window has begun closing, must not confirm again.
    if (accepted_) return;
    accepted_ = true;
    // The callback is moved into a local first, so it does not depend on the window's own state
    // once Close has run.
    auto accept = std::move(onAccept_);
    Close();
    if (accept) accept();
}

bool WindowConsentPopUp::Show(const UserConsentLanguage& texts, const UserConsentSettings& settings,
                              std::function<void()> onAccept) {
    auto* window = factory_.CreateWindow<GDPRWindowController>(UIRootType::Global, false);
    // False means the callback was not taken up and will not be called; the caller has to carry on
    // by itself.
    if (!window) return false;
    window->Initialize(std::move(onAccept), texts, settings.termsLink, settings.privacyLink);
    return true;
}

}  // namespace game
