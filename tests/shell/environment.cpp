// One Qt application for every test of the shell, and private per-user
// folders: the main frame writes its object defaults when it closes, and
// nothing here may read or write the user's own.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/qtenvironment.h"

namespace test_file_shell_environment {

namespace {
class ShellEnvironment : public testsupport::QtEnvironment {
public:
    ShellEnvironment() : QtEnvironment("test_shell") {}
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("stitchora_shell_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir / "config");
        std::filesystem::create_directories(m_dir / "data");
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir / "data").c_str(), 1);
        QtEnvironment::SetUp();
    }
    void TearDown() override {
        QtEnvironment::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

private:
    std::filesystem::path m_dir;
};

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new ShellEnvironment);
}  // namespace

}  // namespace test_file_shell_environment
