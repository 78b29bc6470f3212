// What the drawing-file readers' tests share: the layers and extent a reader
// gives, and a fixture that keeps the graph settings and display colours as
// it found them and gives each test a folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/layer.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "tests/support/workbuffer.h"

namespace exchange_test {

// What a reader gave: its layers (owned) and the extent. The extent starts
// at a value no reader leaves, so a test sees whether the reader set it.
struct ImportedDrawing {
    ~ImportedDrawing() {
        while (!layers.IsEmpty()) delete layers.RemoveHead();
    }
    std::vector<CLayer*> Layers() const {
        std::vector<CLayer*> out;
        for (POSITION p = layers.GetHeadPosition(); p;) out.push_back(static_cast<CLayer*>(layers.GetNext(p)));
        return out;
    }
    std::vector<CObject*> Objects() const {
        std::vector<CObject*> out;
        for (CLayer* layer : Layers())
            for (POSITION p = layer->m_objects.GetHeadPosition(); p;) out.push_back(layer->m_objects.GetNext(p));
        return out;
    }
    CObList layers;
    RECT extent = {1, 2, 3, 4};
    BOOL read = FALSE;
    int dropped = 0;
};

class ImportReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedGraph = g_graphSettings;
        savedFore = m_sysForeColor;
        savedBack = m_sysBackColor;
        m_sysForeColor = RGB(0, 0, 0);
        m_sysBackColor = RGB(255, 255, 255);
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_import_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        g_graphSettings = savedGraph;
        m_sysForeColor = savedFore;
        m_sysBackColor = savedBack;
        std::filesystem::remove_all(dir);
    }
    // Writes bytes to a file of the test's folder and gives its path.
    std::string Write(const char* name, const std::string& bytes) {
        const auto p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    GraphSettings savedGraph;
    COLORREF savedFore = 0, savedBack = 0;
    std::filesystem::path dir;
    ScopedWorkBuffer buffer;
};

}  // namespace exchange_test
