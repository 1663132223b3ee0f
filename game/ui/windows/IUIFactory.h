#pragma once

#include "engine/di/TypeName.h"
#include "game/ui/windows/UIRoot.h"
#include "game/ui/windows/Window.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game {

// Opens every window of the game by type: "UI/" + the class name is its template.
class IUIFactory {
public:
    virtual ~IUIFactory() = default;

    // Windows opened and not yet closing, in opening order.
    virtual std::vector<Window*> OpenedWindows() const = 0;

    template <class T>
    T* CreateWindow(UIRootType rootType, bool showBackground = false) {
        Window* w = CreateWindowNamed(engine::di::TypeName<T>(), rootType, showBackground,
                                      [](engine::GameObject& go) -> Window* { return go.GetComponent<T>(); });
        return static_cast<T*>(w);
    }

    // A window of a type a lower layer knows only by name and by an interface I that the window
    // implements; null when the template is missing or its window does not implement I.
    template <class I>
    I* CreateWindowAs(const std::string& typeName, UIRootType rootType, bool showBackground = false) {
        Window* w = CreateWindowNamed(typeName, rootType, showBackground, [](engine::GameObject& go) -> Window* {
            for (auto* candidate : go.GetComponents<Window>())
                if (dynamic_cast<I*>(candidate)) return candidate;
            return nullptr;
        });
        return dynamic_cast<I*>(w);
    }

    // Starts closing every open T (subclasses included), the newest first.
    template <class T>
    void CloseWindow() {
        std::vector<engine::Ref<Window>> matches;
        for (auto* w : OpenedWindows())
            if (dynamic_cast<T*>(w)) matches.emplace_back(w);
        for (auto it = matches.rbegin(); it != matches.rend(); ++it)
            if (auto* w = it->Get()) w->Close();
    }

    template <class T>
    bool IsOpen() const {
        auto open = OpenedWindows();
        return std::any_of(open.begin(), open.end(), [](Window* w) { return dynamic_cast<T*>(w) != nullptr; });
    }

    // The untyped form: pick finds the window component of the new object.
    virtual Window* CreateWindowNamed(const std::string& typeName, UIRootType rootType, bool showBackground,
                                      const std::function<Window*(engine::GameObject&)>& pick) = 0;
};

}  // namespace game
