#pragma once

#include "engine/core/Reflection.h"
#include "engine/di/Container.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace game {

class IConfig {
public:
    virtual ~IConfig() = default;
    virtual const std::string& ConfigName() const = 0;
};

// The base of config assets (files under "Configs/"). Name is the asset's name (its file name unless the
// file says otherwise).
class Config : public IConfig {
public:
    std::string Name;
    const std::string& ConfigName() const override { return Name; }
    template <class R>
    static void Reflect(R& r) {
        r.Field("Name", &Config::Name);
    }
};

// Which config class a file under "Configs/" is read as: its "$type", or else its file name. Each
// config class registers once in its source file:
//   static const game::ConfigRegistration<LevelsOrder> registration("LevelsOrder");
class ConfigTypes {
public:
    using Bind = std::function<bool(engine::di::Container&, const std::string& path)>;
    static void Add(std::string name, Bind bind);
    static const Bind* Find(std::string_view name);
};

template <class T>
struct ConfigRegistration {
    explicit ConfigRegistration(std::string name);
};

// Every config asset, each bound as a ready instance under its own class and IConfig.
class ResourcesConfigsSearcher {
public:
    static constexpr const char* ConfigsPath = "Configs/";
    // Binds each config found; returns the resource paths bound.
    static std::vector<std::string> BindConfigs(engine::di::Container& container);
};

}  // namespace game

#include "engine/core/Resources.h"

namespace game {

template <class T>
ConfigRegistration<T>::ConfigRegistration(std::string name) {
    static_assert(std::is_base_of_v<Config, T>);
    ConfigTypes::Add(std::move(name), [](engine::di::Container& c, const std::string& path) {
        auto loaded = engine::Resources::Load<T>(path);
        if (!loaded) return false;
        auto config = std::make_shared<T>(*loaded);
        if (config->Name.empty()) config->Name = path.substr(path.find_last_of('/') + 1);
        c.Bind<T, IConfig>().FromInstance(std::move(config));
        return true;
    });
}

}  // namespace game
