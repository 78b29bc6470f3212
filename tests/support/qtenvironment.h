// One Qt widget application for every test of a suite, on the offscreen
// platform so that nothing needs a display. A suite registers it from one
// line in its own folder.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace testsupport {

class QtEnvironment : public ::testing::Environment {
public:
    explicit QtEnvironment(std::string name) : m_name(std::move(name)) {}

    void SetUp() override {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override {
        // Windows go with deleteLater: let those deletions happen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        m_app.reset();
    }

private:
    // The application keeps references to argc and argv, so both live here.
    int m_argc = 1;
    std::string m_name;
    char* m_argv[2] = {m_name.data(), nullptr};
    std::unique_ptr<QApplication> m_app;
};

// The same with private per-user folders for the suite's run: the main
// frame writes its object defaults when it closes, and nothing in a test
// may read or write the user's own.
class PrivateFoldersQtEnvironment : public QtEnvironment {
public:
    explicit PrivateFoldersQtEnvironment(std::string name) : QtEnvironment(name), m_prefix(std::move(name)) {}
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / (m_prefix + "_" + std::to_string(::getpid()));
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
    std::string m_prefix;
    std::filesystem::path m_dir;
};

}  // namespace testsupport
