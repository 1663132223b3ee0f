#pragma once

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/foundation/app/Application.h"
#include "game/foundation/save/SavePacker.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace unittest {

// The shipped game in this process, as the executable starts it, on a data folder of its own (removed
// with its preferences at the end), run until the game scene is up.
class WholeGame {
public:
    explicit WholeGame(const std::string& name) : WholeGame(name, engine::Json()) {}
    // The same, started from this save (a JSON object, as the save file holds it) instead of a fresh one.
    WholeGame(const std::string& name, const engine::Json& save)
        : dir_(std::filesystem::temp_directory_path() / ("storeyline-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (save.is_object())
            std::ofstream(dir_ / "save.dat", std::ios::binary | std::ios::trunc) << game::SavePacker().Pack(save);
        engine::Files::SetPersistentDataPath(dir_);
        engine::Prefs::DeleteAll();
        // A player who consented before: the start does not wait at the consent pop-up.
        engine::Prefs::SetString("cons", "1");
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::Resources::ClearCache();
        world_ = std::make_unique<engine::World>();
        app_ = std::make_unique<game::Application>();
        app_->Start(*world_);
        world_->Run(120, 1.f / 30);
    }
    ~WholeGame() {
        app_.reset();  // before the world, as the executable does
        world_.reset();
        engine::Prefs::DeleteAll();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    engine::World& world() { return *world_; }
    engine::di::Container& container() { return app_->container(); }

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<game::Application> app_;
};

}  // namespace unittest
