#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Selectable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/foundation/values/StoredValue.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
}
namespace engine::di {
class Container;
}

namespace game {

// The tab ids of the debug panel, in display order.
struct DebugTabSettings {
    std::vector<std::string> ids;

    template <class R>
    static void Reflect(R& r) {
        r.Field("ids", &DebugTabSettings::ids);
    }
};

// On each content template of the panel: the tab it belongs to and its place there.
class DebugComponent : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("TabId", &DebugComponent::TabId)
            .Field("Priority", &DebugComponent::Priority)
            .Field("NeedToShow", &DebugComponent::NeedToShow);
    }

    std::string TabId;
    int Priority = 0;
    bool NeedToShow = true;
};

// What the panel knows of a content template before it is built.
struct DebugComponentTemplate {
    std::string Path;
    std::string Name;  // the template object's name
    std::string TabId;
    int Priority = 0;
    bool NeedToShow = true;
};

// Every content template in the resource folder "DebugPanel", in load (path) order. A template whose
// root has no DebugComponent is no content and is left out, with a line in the log.
std::vector<DebugComponentTemplate> LoadDebugComponentTemplates(const std::string& folder = "DebugPanel");

class DebugComponentHeader : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &DebugComponentHeader::text);
    }
    // The template's name with every "DebugComponent" taken out.
    static std::string HeaderOf(std::string name);
    void SetName(const std::string& name);
    engine::Ref<engine::Text> text;
};

class DebugTab : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("TabButton", &DebugTab::TabButton)
            .Field("TabLabel", &DebugTab::TabLabel)
            .Field("background", &DebugTab::background)
            .Field("activeColor", &DebugTab::activeColor)
            .Field("disabledColor", &DebugTab::disabledColor);
    }

    void SetLabel(const std::string& id);
    void SetActive(bool active);
    bool IsActive() const { return active_; }

    engine::Ref<engine::Button> TabButton;
    engine::Ref<engine::Text> TabLabel;
    engine::Ref<engine::Image> background;
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color disabledColor{0.2f, 0.2f, 0.2f, 1};
    std::vector<DebugComponentTemplate> Components;

private:
    bool active_ = false;
};

// The page under the tabs: a header, the content and a line for each template of the shown tab,
// stacked from the top.
class DebugPage : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("headerPrefab", &DebugPage::headerPrefab)
            .Field("separationLine", &DebugPage::separationLine)
            .Field("content", &DebugPage::content);
        r.Inject(&DebugPage::container_);
    }

    // panel: the panel the page belongs to, which a level move closes.
    void Show(const std::vector<DebugComponentTemplate>& templates, engine::GameObject* panel = nullptr);
    // Content grows as its parts start, so the stack is laid out again every frame.
    void LateUpdate() override { Layout(); }
    void Layout();

    engine::TemplateRef headerPrefab;
    engine::TemplateRef separationLine;
    engine::Ref<engine::RectTransform> content;

private:
    engine::di::Container* container_ = nullptr;
};

// The developer panel: a row of tabs, a close button and the page of the active tab.
class DebugPanel : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("tabPrefab", &DebugPanel::tabPrefab)
            .Field("closeButtonPrefab", &DebugPanel::closeButtonPrefab)
            .Field("tabsHeader", &DebugPanel::tabsHeader)
            .Field("page", &DebugPanel::page);
        r.Inject(&DebugPanel::settings_).Inject(&DebugPanel::container_);
    }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }
    void ActivateTab(int index);
    // The panel's transparency.
    void ApplyValue(float alpha);
    void Close();

    const std::vector<engine::Ref<DebugTab>>& tabs() const { return tabs_; }
    int currentTab() const { return currentTab_; }

    engine::TemplateRef tabPrefab;
    engine::TemplateRef closeButtonPrefab;
    engine::Ref<engine::RectTransform> tabsHeader;
    engine::Ref<DebugPage> page;

private:
    void LayOutTabs();

    DebugTabSettings* settings_ = nullptr;
    engine::di::Container* container_ = nullptr;
    std::vector<engine::Ref<DebugTab>> tabs_;
    int currentTab_ = -1;
    std::unique_ptr<StoredValue<int>> lastTabIndex_;
    engine::Connections connections_;
};

// Closes the panel it is on when its button is pressed, after the button's other listeners (a window
// opened from the panel is then seen).
class CloseDebugPanelButton : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}
    void Start() override;
    void OnDestroy() override { click_ = engine::Connection(); }

private:
    engine::Connection click_;
};

// Marks the object the panels are made under.
class DebugPanelRoot : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}
};

// Whether a developer may open the panel in this build: a debug build always, a desktop release build
// when asked for (--debug-panel), a phone's release build never.
constexpr bool DebugPanelReachable(bool requested) {
#if defined(NDEBUG) && defined(__ANDROID__)
    (void)requested;
    return false;
#elif defined(NDEBUG)
    return requested;
#else
    (void)requested;
    return true;
#endif
}

class IDebugPanelFactory {
public:
    virtual ~IDebugPanelFactory() = default;
    // The new panel, last under the root so that it covers everything; null (logged) when the panel's
    // template or the root is missing.
    virtual DebugPanel* CreateDebugPanel() = 0;
};

class DebugPanelFactory : public IDebugPanelFactory {
public:
    static constexpr const char* kTemplatePath = "Debug Panel";
    explicit DebugPanelFactory(engine::di::Container& container) : container_(container) {}
    DebugPanel* CreateDebugPanel() override;

private:
    engine::di::Container& container_;
};

// A button with a name that runs one callback.
class NamedButton : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("namePlaceholder", &NamedButton::namePlaceholder).Field("button", &NamedButton::button);
    }
    void InitWith(const std::string& name, std::function<void()> callback);
    void OnDestroy() override { connection_ = engine::Connection(); }

    engine::Ref<engine::Text> namePlaceholder;
    engine::Ref<engine::Button> button;

private:
    std::function<void()> clickCallback_;
    engine::Connection connection_;
};

}  // namespace game
