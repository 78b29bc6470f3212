// One Qt application for the suite, an empty profile and a private per-user
// settings folder, so that nothing here reads or writes the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/base/profile.h"

namespace test_file_document_environment {

namespace {
class DocumentEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        m_dir = std::filesystem::temp_directory_path() / ("stitchora_document_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir / "config");
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        SetProfilePath((m_dir / "Stitchora.ini").c_str());
        static int argc = 1;
        static char name[] = "test_document";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override {
        m_app.reset();
        SetProfilePath("");
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<QApplication> m_app;
};

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new DocumentEnvironment);
}  // namespace

}  // namespace test_file_document_environment
