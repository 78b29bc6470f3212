// One Qt widget application for every test of a suite, on the offscreen
// platform so that nothing needs a display. A suite registers it from one
// line in its own folder.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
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

}  // namespace testsupport
