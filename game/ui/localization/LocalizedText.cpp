/*
 * Keeps shown texts in step with the current language and runs the language switch. The button
 * creates the panel through one factory, the panel creates an item for each supported language
 * through another, and a click on an item calls back into the panel. The panel then sets the
 * language in L10n, fires LocalizationSwitched and destroys itself. Texts and the button answer
 * that signal by reading L10n again, so the language has to be set before the signal goes out.
 */
#include "game/ui/localization/LocalizedText.h"

#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/ui/localization/L10n.h"

#include <algorithm>
#include <type_traits>

namespace game {

static const engine::ComponentRegistration<LocalizedText> STOREYLINE_UNIQUE_NAME(textRegistration)("LocalizedText");
static const engine::ComponentRegistration<LocalizationItemView> STOREYLINE_UNIQUE_NAME(itemRegistration)("LocalizationItemView");
static const engine::ComponentRegistration<LocalizationSwitchPanel> STOREYLINE_UNIQUE_NAME(panelRegistration)("LocalizationSwitchPanel");
static const engine::ComponentRegistration<OpenLocalizationSwitchButton> STOREYLINE_UNIQUE_NAME(buttonRegistration)(
        "OpenLocalizationSwitchButton");

std::string LanguageNameKey(SystemLanguage language) { return "langName" + std::string(LanguageName(language)); }

void LocalizedText::Awake() {
    text_ = engine::Ref<engine::Text>(gameObject().GetComponent<engine::Text>());
    // Each lookup may leave its pointer null, so the later methods test them one by one.
    if (container_) {
        l10n_ = container_->TryResolve<L10n>();
        signalBus_ = container_->TryResolve<engine::di::SignalBus>();
    }
}

void LocalizedText::Start() {
    Refresh();
    // Where the signal is not declared, the text is set once above and does not follow later
    // switches.
    if (signalBus_ && signalBus_->IsDeclared<LocalizationSwitched>())
        switched_ = signalBus_->Subscribe<LocalizationSwitched>([this] { Refresh(); });
}

void LocalizedText::Refresh() {
    if (auto* text = text_.Get(); text && l10n_) text->SetText(l10n_->Localize(key));
}

void LocalizationItemView::Initialize(SystemLanguage language, std::function<void()> switchLanguage) {
    // For German the key is "langNameGerman".
    if (auto* t = nameText.Get(); t && l10n_) t->SetText(l10n_->Localize(LanguageNameKey(language)));
    if (auto* i = image.Get(); i && l10n_) i->sprite = l10n_->GetLanguageIcon(language);
    // Start's click handler reads this member at click time, so Initialize may run before or after
    // Start.
    SwitchToAction = std::move(switchLanguage);
}

void LocalizationItemView::Start() {
    if (auto* b = button.Get())
        click_ = b->onClick.Subscribe([this] {
            if (SwitchToAction) SwitchToAction();
        });
}

template <class T>
T* LocalizationTemplateFactory<T>::Create(engine::Transform& parent) {
    const auto& settings = container_.Resolve<LocalizationSettings>();
    const std::string& path = std::is_same_v<T, LocalizationItemView> ? settings.LocalizationItemPrefab
                                                                      : settings.LocalizationSwitchPanelPrefab;
    auto* made = container_.InstantiatePrefab(path, &parent);
    return made ? made->GetComponentInChildren<T>(true) : nullptr;
}
// The body of Create is visible in this file alone, so a factory for another T needs its own line
// here to link, and its own branch in the choice of the prefab path.
template class LocalizationTemplateFactory<LocalizationItemView>;
template class LocalizationTemplateFactory<LocalizationSwitchPanel>;

void LocalizationSwitchPanel::Start() {
    if (!l10n_ || !itemFactory_) return;
    engine::Transform* parent = panel.Get() ? &panel.Get()->transform() : &transform();
    for (SystemLanguage language : l10n_->GetSupportedLanguages()) {
        auto* item = itemFactory_->Create(*parent);
        if (!item) continue;
        // The language is captured by value because the loop variable is gone by the time of the
        // click.
        item->Initialize(language, [this, language] { SwitchLanguageTo(language); });
        // Two columns, top to bottom, each entry filling its cell.
        if (auto* rt = item->gameObject().GetComponent<engine::RectTransform>()) {
            constexpr int kColumns = 2;
            int index = static_cast<int>(localizationItems.size());
            // Rounds up, so 5 languages give (5 + 1) / 2 = 3 rows.
            int rows = (static_cast<int>(l10n_->GetSupportedLanguages().size()) + kColumns - 1) / kColumns;
            float w = 1.0f / kColumns, h = 1.0f / static_cast<float>(std::max(rows, 1));
            // Anchors count from the bottom, hence the subtraction from 1. With 5 languages, index
            // 3 is column 1 of the second row: x = 0.5 and y = 1 - 2/3 = 0.33. The margins below
            // then give anchors from about (0.52, 0.37) to (0.98, 0.63).
            float x = static_cast<float>(index % kColumns) * w, y = 1 - static_cast<float>(index / kColumns + 1) * h;
            rt->anchorMin = {x + w * 0.04f, y + h * 0.1f};
            rt->anchorMax = {x + w * 0.96f, y + h * 0.9f};
            rt->sizeDelta = {0, 0};
            rt->SetAnchoredPosition({0, 0});
        }
        // Added after the layout, because the size before adding is this item's index. A failed
        // item is not added and so leaves no gap.
        localizationItems.emplace_back(item);
    }
}

void LocalizationSwitchPanel::SwitchLanguageTo(SystemLanguage language) {
    if (l10n_) l10n_->SwitchLanguageTo(language);
    if (signalBus_) signalBus_->Fire(LocalizationSwitched{language});
    engine::Destroy(&gameObject());
}

void OpenLocalizationSwitchButton::Start() {
    if (container_) {
        l10n_ = container_->TryResolve<L10n>();
        signalBus_ = container_->TryResolve<engine::di::SignalBus>();
        panelFactory_ = container_->TryResolve<LocalizationSwitchPanelFactory>();
    }
    Refresh();
    if (signalBus_ && signalBus_->IsDeclared<LocalizationSwitched>())
        switched_ = signalBus_->Subscribe<LocalizationSwitched>([this] { Refresh(); });
    if (auto* b = button.Get())
        click_ = b->onClick.Subscribe([this] {
            // Without a parent of its own the panel covers the whole canvas.
            engine::Transform* parent = switchPanelParent.Get() ? &switchPanelParent.Get()->transform() : nullptr;
            // Climbs from this button to the topmost ancestor, so the parent is not null when it
            // is dereferenced below.
            if (!parent)
                for (parent = &transform(); parent->parent();) parent = parent->parent();
            if (panelFactory_) panelFactory_->Create(*parent);
        });
}

void OpenLocalizationSwitchButton::Refresh() {
    if (!l10n_) return;
    if (auto* t = languageName.Get()) t->SetText(l10n_->Localize(LanguageNameKey(l10n_->Current())));
    if (auto* i = icon.Get()) i->sprite = l10n_->GetLanguageIcon(l10n_->Current());
}

}  // namespace game
