// Fonts need a GUI application object; one lives for the whole suite and
// is destroyed before exit so that the leak check sees a clean shutdown.
// A suite registers it from one line in its own folder.
#pragma once
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>
#include <string>

namespace testsupport {

class GuiEnvironment : public ::testing::Environment {
public:
    explicit GuiEnvironment(std::string name) : m_name(std::move(name)) {}

    void SetUp() override {
        if (!QCoreApplication::instance()) m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    // The application keeps references to argc and argv, so both live here.
    int m_argc = 1;
    std::string m_name;
    char* m_argv[2] = {m_name.data(), nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

}  // namespace testsupport
