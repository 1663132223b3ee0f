#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/localization/SystemLanguage.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Text;
class Image;
class Button;
class Transform;
class GameObject;
namespace di {
class SignalBus;
class Container;
}  // namespace di
}  // namespace engine

namespace game {

class L10n;

// Fired after the player chose another language.
struct LocalizationSwitched {
    SystemLanguage language = SystemLanguage::English;
};

// Shows the text of its key in the current language, again after each switch. The text is shown as
// the table has it: no arguments, plurals or line-break marks.
class LocalizedText : public engine::Component {
public:
    std::string key;

    void Awake() override;
    void Start() override;
    void OnDestroy() override { switched_.Disconnect(); }
    void Refresh();

    template <class R>
    static void Reflect(R& r) {
        r.Field("key", &LocalizedText::key);
        r.Inject(&LocalizedText::container_);
    }

private:
    // Screens built without the localization module (tool and test scenes) keep their template text.
    engine::di::Container* container_ = nullptr;
    engine::Ref<engine::Text> text_;
    L10n* l10n_ = nullptr;
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connection switched_;
};

// One language of the switch panel: its icon and its name in that language; a click switches to it.
class LocalizationItemView : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Button> button;
    std::function<void()> SwitchToAction;

    void Initialize(SystemLanguage language, std::function<void()> switchLanguage);
    void Start() override;
    void OnDestroy() override { click_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("image", &LocalizationItemView::image);
        r.Field("nameText", &LocalizationItemView::nameText);
        r.Field("button", &LocalizationItemView::button);
        r.Inject(&LocalizationItemView::l10n_);
    }

private:
    L10n* l10n_ = nullptr;
    engine::Connection click_;
};

// Builds one of the switch's templates (named in LocalizationSettings) under a parent, through the
// container; null when the template does not build.
template <class T>
class LocalizationTemplateFactory {
public:
    explicit LocalizationTemplateFactory(engine::di::Container& container) : container_(container) {}
    T* Create(engine::Transform& parent);

private:
    engine::di::Container& container_;
};
class LocalizationSwitchPanel;
using LocalizationItemViewFactory = LocalizationTemplateFactory<LocalizationItemView>;
using LocalizationSwitchPanelFactory = LocalizationTemplateFactory<LocalizationSwitchPanel>;

// The list of the languages on offer; choosing one switches, tells everyone and closes the panel.
class LocalizationSwitchPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<LocalizationItemView>> localizationItems;

    void Start() override;
    void SwitchLanguageTo(SystemLanguage language);

    template <class R>
    static void Reflect(R& r) {
        r.Field("panel", &LocalizationSwitchPanel::panel);
        r.Inject(&LocalizationSwitchPanel::l10n_);
        r.Inject(&LocalizationSwitchPanel::signalBus_);
        r.Inject(&LocalizationSwitchPanel::itemFactory_);
    }

private:
    L10n* l10n_ = nullptr;
    engine::di::SignalBus* signalBus_ = nullptr;
    LocalizationItemViewFactory* itemFactory_ = nullptr;
};


// The settings window's language button: the current language's icon and name; a click opens the panel.
class OpenLocalizationSwitchButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> switchPanelParent;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> languageName;
    engine::Ref<engine::Button> button;

    void Start() override;
    void OnDestroy() override {
        switched_.Disconnect();
        click_.Disconnect();
    }
    void Refresh();

    template <class R>
    static void Reflect(R& r) {
        r.Field("switchPanelParent", &OpenLocalizationSwitchButton::switchPanelParent);
        r.Field("icon", &OpenLocalizationSwitchButton::icon);
        r.Field("languageName", &OpenLocalizationSwitchButton::languageName);
        r.Field("button", &OpenLocalizationSwitchButton::button);
        r.Inject(&OpenLocalizationSwitchButton::container_);
    }

private:
    // Like LocalizedText, the button does nothing in a scene built without the localization module.
    engine::di::Container* container_ = nullptr;
    L10n* l10n_ = nullptr;
    engine::di::SignalBus* signalBus_ = nullptr;
    LocalizationSwitchPanelFactory* panelFactory_ = nullptr;
    engine::Connection switched_, click_;
};

// "langName" followed by the language's name: the key of a language's own name.
std::string LanguageNameKey(SystemLanguage language);

}  // namespace game
