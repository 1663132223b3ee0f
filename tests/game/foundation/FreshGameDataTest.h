#pragma once

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A test of the whole game as it starts on a fresh device: an empty data folder of its own, no stored
// values, and the shipped resources.
class FreshGameDataTest : public ::testing::Test {
protected:
    explicit FreshGameDataTest(const char* name) : name_(name) {}
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("storeyline-" + name_ + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Files::SetPersistentDataPath(dir);
        engine::Prefs::DeleteAll();
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;

private:
    std::string name_;
};
