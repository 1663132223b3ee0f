#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Factory.h"
#include "engine/di/TypeName.h"

namespace game {

// Makes a pooled object of one id from the template of the id's first settings entry, through the
// container so the object's components are injected before Awake. Content faults (no entry, a missing
// template, a template without the pooled component) give one error line and no object.
template <class TPoolable, class TId, class TSettings>
class UniversalPoolFactory : public engine::di::IFactory<TPoolable, TId> {
public:
    UniversalPoolFactory(engine::di::Container& container, const TSettings& settings)
        : container_(container), settings_(settings) {}
    explicit UniversalPoolFactory(engine::di::Container& container)
        : UniversalPoolFactory(container, container.Resolve<TSettings>()) {}

    TPoolable* Create(TId id) override {
        const auto* entry = settings_.Find(id);
        if (!entry) {
            engine::Log::Error("{}: no template for an id that the settings do not list",
                               engine::di::TypeName<TSettings>());
            return nullptr;
        }
        const std::string& path = entry->Template.path;
        engine::GameObject* made = path.empty() ? nullptr : container_.InstantiatePrefab(path);
        if (!made) {
            if (path.empty()) engine::Log::Error("{}: an entry has no template", engine::di::TypeName<TSettings>());
            return nullptr;  // a missing or broken template has been reported by the engine
        }
        auto* item = made->GetComponentInChildren<TPoolable>(true);
        if (!item) {
            engine::Log::Error("{}: template \"{}\" has no {}", engine::di::TypeName<TSettings>(), path,
                               engine::di::TypeName<TPoolable>());
            engine::Destroy(made);
        }
        return item;
    }

private:
    engine::di::Container& container_;
    const TSettings& settings_;
};

}  // namespace game
