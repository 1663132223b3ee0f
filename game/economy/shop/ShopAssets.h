#pragma once

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "engine/di/Lifecycle.h"
#include "engine/di/TypeName.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace game {

// The kinds of one family of shop assets (currencies, items, offers), by the "$type" their files name.
template <class Base>
class ShopAssetKinds {
public:
    struct Kind {
        std::function<std::shared_ptr<Base>()> make;
        std::function<void(Base&, const engine::Json&, engine::LoadContext&)> read;
        std::function<void(engine::di::Container&, Base&)> inject;
        // Binds the asset under its own class.
        std::function<void(engine::di::Container&, std::shared_ptr<Base>)> bind;
    };
    static void Add(std::string name, Kind kind) { All()[std::move(name)] = std::move(kind); }
    static const Kind* Find(std::string_view name) {
        auto it = All().find(name);
        return it == All().end() ? nullptr : &it->second;
    }

private:
    static std::map<std::string, Kind, std::less<>>& All() {
        static std::map<std::string, Kind, std::less<>> kinds;
        return kinds;
    }
};

// The registration line of an asset class, in its source file:
//   static const game::ShopAssetKind<ShopItem, GemsItem> kind("GemsItem");
template <class Base, class T>
struct ShopAssetKind {
    explicit ShopAssetKind(std::string name) {
        static_assert(std::is_base_of_v<Base, T>);
        ShopAssetKinds<Base>::Add(std::move(name),
                                  {[] { return std::shared_ptr<Base>(std::make_shared<T>()); },
                                   [](Base& object, const engine::Json& json, engine::LoadContext& ctx) {
                                       engine::ReadFields(json, static_cast<T&>(object), ctx);
                                   },
                                   [](engine::di::Container& c, Base& object) { c.Inject(static_cast<T&>(object)); },
                                   [](engine::di::Container& c, std::shared_ptr<Base> object) {
                                       c.Bind<T>().FromInstance(std::static_pointer_cast<T>(std::move(object)));
                                   }});
    }
};

// The shop's data assets, one shared object per resource path, so that a currency an item names is the
// very currency the buyers accept. Assets reference each other by resource path. Every asset loaded is
// injected once the container starts (or at once, when it has started).
class ShopAssets : public engine::di::IInitializable {
public:
    explicit ShopAssets(engine::di::Container* container = nullptr) : container_(container) {}

    // The asset at path as a Base; nothing (and one error line naming the path) when the file is missing,
    // names no kind of Base, or was loaded as another family.
    template <class Base>
    std::shared_ptr<Base> Load(const std::string& path);
    // Every asset of the family under a folder, in path order; a file of an unknown kind is reported and
    // left out.
    template <class Base>
    std::vector<std::shared_ptr<Base>> LoadAll(const std::string& folder);
    // A reference field: the asset at path as a T of family Base, null (and an error naming the field)
    // when it is something else. An empty path is no reference.
    template <class Base, class T = Base>
    T* Reference(const std::string& path, engine::LoadContext& ctx, std::string_view field);

    // Binds the asset under the class its file names.
    template <class Base>
    void BindAsOwnClass(engine::di::Container& container, const std::shared_ptr<Base>& asset);

    // The resource path an asset was loaded from; empty for one this cache did not load.
    std::string PathOf(const void* asset) const {
        for (const auto& [path, entry] : loaded_)
            if (entry.asset.get() == asset) return path;
        return {};
    }

    void Initialize() override;

private:
    struct Entry {
        std::type_index family;
        std::shared_ptr<void> asset;
        const void* kind;  // the ShopAssetKinds<family>::Kind it was made by
    };
    void Queue(std::function<void(engine::di::Container&)> inject);

    engine::di::Container* container_;
    bool initialized_ = false;
    std::map<std::string, Entry, std::less<>> loaded_;
    std::vector<std::function<void(engine::di::Container&)>> pending_;
};

template <class Base>
std::shared_ptr<Base> ShopAssets::Load(const std::string& path) {
    if (auto it = loaded_.find(path); it != loaded_.end()) {
        if (it->second.family == std::type_index(typeid(Base))) return std::static_pointer_cast<Base>(it->second.asset);
        engine::Log::Error("{}: is not a {}", path, engine::di::TypeName<Base>());
        return nullptr;
    }
    const engine::Json* json = engine::Resources::LoadJson(path);
    if (!json) return nullptr;
    std::string type;
    if (json->is_object())
        if (auto t = json->find("$type"); t != json->end() && t->is_string()) type = t->get<std::string>();
    const auto* kind = ShopAssetKinds<Base>::Find(type);
    if (!kind) {
        engine::Log::Error("{}: \"{}\" is not a kind of {}; the asset is left out", path, engine::Excerpt(type),
                           engine::di::TypeName<Base>());
        return nullptr;
    }
    auto asset = kind->make();
    // In the cache before its references are followed, so assets that name each other load once.
    loaded_.emplace(path, Entry{std::type_index(typeid(Base)), asset, kind});
    engine::LoadContext ctx;
    ctx.path = path;
    kind->read(*asset, *json, ctx);
    for (auto& d : ctx.deferred) d();
    asset->ResolveReferences(*this, ctx);
    Queue([asset, inject = kind->inject](engine::di::Container& c) { inject(c, *asset); });
    return asset;
}

template <class Base>
std::vector<std::shared_ptr<Base>> ShopAssets::LoadAll(const std::string& folder) {
    std::vector<std::shared_ptr<Base>> out;
    for (auto& path : engine::Resources::List(folder))
        if (auto asset = Load<Base>(path)) out.push_back(std::move(asset));
    return out;
}

template <class Base>
void ShopAssets::BindAsOwnClass(engine::di::Container& container, const std::shared_ptr<Base>& asset) {
    for (auto& [path, entry] : loaded_)
        if (entry.asset == asset) {
            static_cast<const typename ShopAssetKinds<Base>::Kind*>(entry.kind)->bind(container, asset);
            return;
        }
}

template <class Base, class T>
T* ShopAssets::Reference(const std::string& path, engine::LoadContext& ctx, std::string_view field) {
    if (path.empty()) return nullptr;
    auto asset = Load<Base>(path);
    T* typed = dynamic_cast<T*>(asset.get());
    if (!typed) {
        std::string outer = ctx.field;
        ctx.field = std::string(field);
        ctx.Error("\"" + engine::Excerpt(path) + "\" is not a " + engine::di::TypeName<T>());
        ctx.field = outer;
    }
    return typed;
}

}  // namespace game

namespace game {

// The one asset cache of a container, shared by the shop's installers, and the clock of the shop's
// reloads; bound by the first installer that asks, unless already bound (tests bind their own clock).
ShopAssets& InstallShopAssets(engine::di::Container& container);

}  // namespace game
