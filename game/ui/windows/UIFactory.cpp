/*
 * Opens windows from prefab templates and keeps a list of them. CreateWindowNamed picks a root,
 * resolves the template path, instantiates it, adds a background if asked, shows the window and
 * only then lists it. The window's Closing event undoes this: one handler removes the background,
 * another drops the list entry. Windows are held through Ref, which reads as empty once its object
 * is destroyed.
 */
#include "game/ui/windows/UIFactory.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/ui/windows/UIBackground.h"

#include <stdexcept>

namespace game {

using namespace engine;

std::map<std::string, std::string>& UIFactory::Cache() {
    static std::map<std::string, std::string> cache;
    return cache;
}

std::vector<Window*> UIFactory::OpenedWindows() const {
    std::vector<Window*> out;
    for (auto& w : *opened_)
        if (w) out.push_back(w.Get());
    return out;
}

UIRoot& UIFactory::GetUIRoot(UIRootType type) {
    auto& world = World::Current();
    for (auto* root : world.FindObjectsOfType<UIRoot>())
        if (root->isActiveAndEnabled() && root->Type() == type) return *root;

    // No scene provides one: build the default root of that type once, rather than parenting windows
    // under a template that is never instantiated.
    if (auto* cached = fallbackRoots_[type].Get()) return *cached;
    for (auto& path : Resources::List("UIDefault")) {
        const Json* json = Resources::LoadJson(path);
        // A cheap text test that avoids instantiating templates which do not mention a UIRoot; the
        // component and its type are still checked on the instance.
        if (!json || json->dump().find("\"UIRoot\"") == std::string::npos) continue;
        GameObject* go = container_.InstantiatePrefab(path);
        if (!go) continue;
        auto* root = go->GetComponentInChildren<UIRoot>(true);
        if (root && root->Type() == type) {
            fallbackRoots_[type] = Ref<UIRoot>(root);
            return *root;
        }
        DestroyImmediate(go);
    }
    throw std::runtime_error("No UIRoot of type " + EnumToString(type) +
                             " in the loaded scenes or among the templates in \"UIDefault\"");
}

Window* UIFactory::CreateWindowNamed(const std::string& typeName, UIRootType rootType, bool showBackground,
                                     const std::function<Window*(GameObject&)>& pick) {
    UIRoot& root = GetUIRoot(rootType);

    // Inserts an empty entry for an unknown name. A path already stored is used as it is; for
    // ShopWindow with none, the lookup tries "UI/ShopWindow".
    auto& path = Cache()[typeName];
    if (path.empty() && Resources::Exists("UI/" + typeName)) path = "UI/" + typeName;
    if (path.empty()) throw std::runtime_error("There`s no prefab for " + typeName);

    GameObject* go = container_.InstantiatePrefab(path, &root.WindowsParent());
    Window* window = go ? pick(*go) : nullptr;
    if (!window) {
        if (go) DestroyImmediate(go);
        throw std::runtime_error("Template \"" + path + "\" has no " + typeName + " window on its root");
    }
    // IsPopUp can be read only from the instance, so a pop-up starts under WindowsParent and moves
    // afterwards; with no separate pop-up parent there is nothing to move.
    if (window->IsPopUp() && &root.PopUpsParent() != &root.WindowsParent())
        go->transform().SetParent(&root.PopUpsParent(), false);

    Ref<Window> ref(window);
    // Done before Show, so the background's Closing handler is already in place if the window
    // closes during Show.
    if (showBackground || window->ShowBackground()) AddBackground(*window, *go->transform().parent());

    window->Show();
    // Handlers run by Show may have destroyed the window.
    if (!ref) return nullptr;

    std::weak_ptr<std::vector<Ref<Window>>> list = opened_;
    // The handler holds the list weakly and also sweeps out entries whose window is gone.
    window->Closing.SubscribeForever([list, ref] {
        if (auto l = list.lock()) std::erase_if(*l, [&](const Ref<Window>& w) { return !w || w == ref; });
    });
    opened_->push_back(ref);
    return window;
}

void UIFactory::AddBackground(Window& window, Transform& parent) {
    std::string path = Resources::Exists("UI/UIBackground") ? "UI/UIBackground" : "UIDefault/UIBackground";
    GameObject* go = Resources::Exists(path) ? container_.InstantiatePrefab(path, &parent) : nullptr;
    if (!go) {
        Log::Error("UIFactory: no background template at \"UI/UIBackground\" or \"UIDefault/UIBackground\"; "
                   "{} opens without one", window.gameObject().name());
        return;
    }
    // Puts the background just behind the window: a window at index 2 with its new background at 3
    // ends with the background at 2 and the window at 3.
    go->transform().SetSiblingIndex(window.transform().GetSiblingIndex());
    Ref<GameObject> background(go);
    if (window.CloseOnBackgroundClick())
        if (auto* b = go->GetComponentInChildren<UIBackground>(true)) {
            Ref<Window> w(&window);
            b->ClickAction = [w] {
                if (auto* win = w.Get()) win->Close();
            };
        }
    window.Closing.SubscribeForever([background] {
        // Hidden at once, so it neither dims nor takes clicks while the window fades out.
        if (auto* g = background.Get()) {
            g->SetActive(false);
            Destroy(g);
        }
    });
}

}  // namespace game
