// A test whose profile is a fresh file in its own temporary folder, written
// through an application profile whose start-up has completed.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/profileaccess.h"
#include "platform/base/profile.h"

class TempProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_profile_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        path = (dir / "Stitchora.ini").string();
        SetProfilePath(path.c_str());
        app.SetStartupComplete(true);
    }
    void TearDown() override {
        SetProfilePath("");
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::string path;
    CProfileAccess app;
};
