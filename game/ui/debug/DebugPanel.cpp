/*
 * Builds the developer panel and switches its tabs. Content templates are first read as JSON, so
 * their tab, priority and name are known before anything is instantiated, and DebugPanel::Start
 * sorts them into the tabs' Components lists. Activating a tab hands its list to the page, which
 * replaces its children and stacks the new ones. The active index goes into a StoredValue, from
 * which the next panel picks its first tab. ActivateTab does nothing until Start has filled tabs_.
 */
#include "game/ui/debug/DebugPanel.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/foundation/debug/ChooseLevelDebug.h"

#include <algorithm>

namespace game {

// LoadDebugComponentTemplates compares a component's "type" with this same string, so the two have
// to change together.
static const engine::ComponentRegistration<DebugComponent> STOREYLINE_UNIQUE_NAME(componentRegistration)("DebugComponent");
static const engine::ComponentRegistration<DebugComponentHeader> STOREYLINE_UNIQUE_NAME(headerRegistration)("DebugComponentHeader");
static const engine::ComponentRegistration<DebugTab> STOREYLINE_UNIQUE_NAME(tabRegistration)("DebugTab");
static const engine::ComponentRegistration<DebugPage> STOREYLINE_UNIQUE_NAME(pageRegistration)("DebugPage");
static const engine::ComponentRegistration<DebugPanel> STOREYLINE_UNIQUE_NAME(panelRegistration)("DebugPanel");
static const engine::ComponentRegistration<DebugPanelRoot> STOREYLINE_UNIQUE_NAME(rootRegistration)("DebugPanelRoot");
static const engine::ComponentRegistration<NamedButton> STOREYLINE_UNIQUE_NAME(namedButtonRegistration)("NamedButton");

std::vector<DebugComponentTemplate> LoadDebugComponentTemplates(const std::string& folder) {
    std::vector<DebugComponentTemplate> out;
    for (const auto& path : engine::Resources::List(folder)) {
        const engine::Json* json = engine::Resources::LoadJson(path);
        const engine::Json* component = nullptr;
        // The search does not stop at a match, so of several DebugComponent entries the last one
        // counts. A template that did not load, is not an object or has no components array leaves
        // the pointer null and is skipped below.
        if (json && json->is_object() && json->contains("components") && (*json)["components"].is_array())
            for (const auto& c : (*json)["components"])
                if (c.is_object() && c.value("type", std::string()) == "DebugComponent") component = &c;
        if (!component) {
            engine::Log::Warning("{0}: no DebugComponent on the template's root; it is not shown in the debug panel",
                                 path);
            continue;
        }
        DebugComponentTemplate t;
        t.Path = path;
        t.Name = json->value("name", std::string());
        const engine::Json fields = component->value("fields", engine::Json::object());
        if (fields.is_object()) {
            // A field of the wrong JSON type is ignored and the default stays: a Priority written
            // as the string "5" remains 0.
            if (fields.contains("TabId") && fields["TabId"].is_string()) t.TabId = fields["TabId"];
            if (fields.contains("Priority") && fields["Priority"].is_number_integer()) t.Priority = fields["Priority"];
            if (fields.contains("NeedToShow") && fields["NeedToShow"].is_boolean()) t.NeedToShow = fields["NeedToShow"];
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::string DebugComponentHeader::HeaderOf(std::string name) {
    static const std::string word = "DebugComponent";
    // Each search starts again from the front, so a word that forms when the text around a removed
    // one closes up is taken out too: "DebugDebugComponentComponent" becomes "DebugComponent" and
    // then an empty string.
    for (size_t at; (at = name.find(word)) != std::string::npos;) name.erase(at, word.size());
    return name;
}

void DebugComponentHeader::SetName(const std::string& name) {
    if (auto* t = text.Get()) t->SetText(name);
}

void DebugTab::SetLabel(const std::string& id) {
    if (auto* label = TabLabel.Get()) label->SetText(id);
}

// Label and background swap the same two colours, so the text stands out in both states: with the
// defaults, dark grey on white when active and white on dark grey otherwise.
void DebugTab::SetActive(bool active) {
    active_ = active;
    if (auto* b = background.Get()) b->color = active ? activeColor : disabledColor;
    if (auto* label = TabLabel.Get()) label->color = active ? disabledColor : activeColor;
}

void DebugPage::Show(const std::vector<DebugComponentTemplate>& templates, engine::GameObject* panel) {
    engine::RectTransform* parent = content.Get();
    // Checked before anything is removed, so without a parent or a container the old page stays.
    if (!parent || !container_) return;
    // Hidden at once, so that the new page is laid out without them; destroyed at the end of the frame.
    auto& t = parent->transform();
    // Runs from the last child to the first, so a child leaving the list would not shift the
    // indices still to be visited.
    for (int i = t.childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        child.SetActive(false);
        engine::Destroy(&child);
    }
    for (const auto& item : templates) {
        // The header and the separation line are optional; an empty path leaves that part out.
        if (!headerPrefab.path.empty())
            if (auto* go = container_->InstantiatePrefab(headerPrefab.path, &t))
                if (auto* header = go->GetComponent<DebugComponentHeader>())
                    header->SetName(DebugComponentHeader::HeaderOf(item.Name));
        // Only choices without a debugPanel are given this one, so a value the template set itself
        // is kept.
        if (auto* go = container_->InstantiatePrefab(item.Path, &t))
            // A level move closes the panel it was chosen on, not the root all panels share.
            for (auto* choice : go->GetComponentsInChildren<ChooseLevelDebug>(true))
                if (!choice->debugPanel) choice->debugPanel = panel;
        if (!separationLine.path.empty()) container_->InstantiatePrefab(separationLine.path, &t);
    }
    Layout();
}

void DebugPage::Layout() {
    engine::RectTransform* parent = content.Get();
    if (!parent) return;
    auto& t = parent->transform();
    // y is the height used so far. Children 40, 200 and 4 high are placed at 0, -40 and -240.
    float y = 0;
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->gameObject();
        // Show hides the previous page's children but they stay in the list until the frame ends;
        // counting them would push the new page down.
        if (!child.activeSelf()) continue;
        auto* rect = child.GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // Both anchors lie on the parent's top edge, so the child spans the width and sizeDelta.y
        // is its plain height, which the sum below relies on.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->SetAnchoredPosition({0, -y});
        y += rect->sizeDelta.y;
    }
}

void DebugPanel::Start() {
    lastTabIndex_ = std::make_unique<StoredValue<int>>("DebugPanelLastTabIndex", 0);
    const auto templates = LoadDebugComponentTemplates();
    // Without settings there are no ids and therefore no tabs; the close button is still made.
    const std::vector<std::string> ids = settings_ ? settings_->ids : std::vector<std::string>{};
    auto byPriority = [](const DebugComponentTemplate& a, const DebugComponentTemplate& b) {
        return a.Priority < b.Priority;
    };
    engine::Transform* header = tabsHeader ? &tabsHeader->transform() : nullptr;
    for (size_t i = 0; i < ids.size() && container_ && header; ++i) {
        engine::GameObject* go = container_->InstantiatePrefab(tabPrefab.path, header);
        DebugTab* tab = go ? go->GetComponent<DebugTab>() : nullptr;
        if (!tab) {
            engine::Log::Error("{0}: the debug panel's tab template has no DebugTab", tabPrefab.path);
            // Stopping, not skipping, keeps a tab's place in tabs_ equal to its place in ids. The
            // click handlers below capture that index, and a gap would make them open the wrong
            // tab.
            break;
        }
        tab->SetLabel(ids[i]);
        for (const auto& t : templates)
            if (t.TabId == ids[i] && t.NeedToShow) tab->Components.push_back(t);
        // The sort is stable, so templates of equal priority keep their load order: priorities 5,
        // 0, 0 give the two zeros as loaded, then the 5.
        std::stable_sort(tab->Components.begin(), tab->Components.end(), byPriority);
        const int index = static_cast<int>(i);
        if (auto* button = tab->TabButton.Get())
            connections_ += button->onClick.Subscribe([this, index] { ActivateTab(index); });
        tab->SetActive(false);
        tabs_.emplace_back(tab);
    }
    if (container_ && header && !closeButtonPrefab.path.empty())
        if (auto* go = container_->InstantiatePrefab(closeButtonPrefab.path, header))
            if (auto* button = go->GetComponentInChildren<engine::Button>())
                connections_ += button->onClick.Subscribe([this] { Close(); });

    // Templates whose TabId matches no configured id go to the last tab. They are sorted among
    // themselves and appended, so a leftover of priority 0 still comes after that tab's own
    // template of priority 5.
    if (!tabs_.empty()) {
        std::vector<DebugComponentTemplate> extra;
        for (const auto& t : templates)
            if (std::find(ids.begin(), ids.end(), t.TabId) == ids.end()) extra.push_back(t);
        std::stable_sort(extra.begin(), extra.end(), byPriority);
        auto& last = tabs_.back()->Components;
        last.insert(last.end(), extra.begin(), extra.end());
    }
    // Has to follow the creation of the tabs and the close button, because the width of each slot
    // depends on the number of children.
    LayOutTabs();
    // A stored tab that no longer exists (fewer tab ids since) opens the first one.
    int index = lastTabIndex_->Value();
    if (index < 0 || index >= static_cast<int>(tabs_.size())) index = 0;
    ActivateTab(index);
}

void DebugPanel::LayOutTabs() {
    engine::RectTransform* header = tabsHeader.Get();
    if (!header) return;
    auto& t = header->transform();
    const int count = t.childCount();
    for (int i = 0; i < count; ++i) {
        auto* rect = t.GetChild(i)->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        // Every child gets an equal share of the width, the close button included. With three tabs
        // and the button, count is 4: the first tab spans 0 to 0.25 and the button 0.75 to 1. The
        // cast to float prevents integer division.
        rect->anchorMin = {static_cast<float>(i) / count, 0};
        rect->anchorMax = {static_cast<float>(i + 1) / count, 1};
        // With stretched anchors a negative size makes the child 6 units smaller than its slot in
        // both directions.
        rect->sizeDelta = {-6, -6};
        rect->SetAnchoredPosition({0, 0});
    }
}

void DebugPanel::ActivateTab(int index) {
    // Also catches the call from Start with index 0 when no tab was made.
    if (index < 0 || index >= static_cast<int>(tabs_.size())) return;
    DebugTab* tab = tabs_[index].Get();
    if (!tab) return;
    // The old tab is switched off before the new one is switched on, so activating the current tab
    // again leaves it active and rebuilds its page.
    if (currentTab_ >= 0 && currentTab_ < static_cast<int>(tabs_.size()))
        if (auto* current = tabs_[currentTab_].Get()) current->SetActive(false);
    tab->SetActive(true);
    currentTab_ = index;
    if (auto* p = page.Get()) p->Show(tab->Components, &gameObject());
    // Reached only after a successful switch, so a rejected index is never stored.
    if (lastTabIndex_) lastTabIndex_->SetValue(index);
}

void DebugPanel::ApplyValue(float alpha) {
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = alpha;
}

void DebugPanel::Close() { engine::Destroy(&gameObject()); }

DebugPanel* DebugPanelFactory::CreateDebugPanel() {
    // The root is looked up on every call, so the panel goes under the root of the world that is
    // current at that moment.
    DebugPanelRoot* root = engine::World::HasCurrent() ? engine::World::Current().FindObjectOfType<DebugPanelRoot>() : nullptr;
    if (!root) {
        engine::Log::Error("Debug panel: no DebugPanelRoot in the scene; no panel is made");
        return nullptr;
    }
    if (!engine::Resources::Exists(kTemplatePath)) {
        engine::Log::Error("{0}: the debug panel's template is missing; no panel is made", kTemplatePath);
        return nullptr;
    }
    engine::GameObject* go = container_.InstantiatePrefab(kTemplatePath, &root->transform());
    if (!go) return nullptr;
    go->transform().SetAsLastSibling();
    auto* panel = go->GetComponent<DebugPanel>();
    if (!panel) engine::Log::Error("{0}: the template has no DebugPanel", kTemplatePath);
    return panel;
}

// The handler reads clickCallback_ when the button is pressed, and an empty callback makes the
// press do nothing. The handler captures this, which is why OnDestroy resets the connection.
void NamedButton::InitWith(const std::string& name, std::function<void()> callback) {
    if (auto* text = namePlaceholder.Get()) text->SetText(name);
    clickCallback_ = std::move(callback);
    if (auto* b = button.Get())
        connection_ = b->onClick.Subscribe([this] {
            if (clickCallback_) clickCallback_();
        });
}

}  // namespace game

namespace game {

static const engine::ComponentRegistration<CloseDebugPanelButton> STOREYLINE_UNIQUE_NAME(closeRegistration)("CloseDebugPanelButton");

void CloseDebugPanelButton::Start() {
    auto* button = gameObject().GetComponent<engine::Button>();
    if (!button) return;
    click_ = button->onClick.Subscribe([this] {
        // The panel is searched for at the press, not in Start, so the button follows whatever
        // parent it has by then; outside a panel the press does nothing.
        if (auto* panel = gameObject().GetComponentInParent<DebugPanel>()) panel->Close();
    });
}

}  // namespace game
