// What the application tests share: a fresh profile and folder, a driver
// that records message boxes with their icons, and a document that records
// how it was opened.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "../support/dialog_driver.h"
#include "platform/base/profile.h"
#include "platform/base/stringtable.h"
#include "platform/win/docview.h"
#include "shell/saveformat.h"
#include "shell/stitchoraapp.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace apptest {

struct Box {
    std::string text;
    UINT type;
};

// Each box is recorded before the base driver answers it, so a test can check text and type
// however the box was answered. The text is copied into the record and outlives the request.
class RecordingDriver : public testsupport::DialogDriver {
public:
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& r) override {
        recorded.push_back({r.text.c_str(), r.type});
        return DialogDriver::AnswerMessageBox(r);
    }
    std::vector<Box> recorded;
};

// The opens that reached the document: path and the format code in force.
struct OpenRecord {
    std::string path;
    int code;
};
// One list serves the whole test process; AppTest::SetUp empties it, so a test sees its own opens
// alone.
inline std::vector<OpenRecord>& Opens() {
    static std::vector<OpenRecord> opens;
    return opens;
}

class RecordingDoc : public CDocument {
    DECLARE_DYNCREATE(RecordingDoc)
public:
    BOOL OnOpenDocument(LPCTSTR path) override {
        // Recorded before the outcome is chosen, so failed opens are listed too, with the format
        // code as it stood at that moment.
        Opens().push_back({path, saveformat::Get()});
        if (Failure() == kSaysWhy) AfxMessageBox("reader's own reason", MB_ICONEXCLAMATION);
        return Failure() == kOpens;
    }
    // How the next opens end.
    enum { kOpens, kFailsSilently, kSaysWhy };
    // The chosen outcome holds for every later open until it is set again; SetUp puts it back to
    // kOpens.
    static int& Failure() {
        static int failure = kOpens;
        return failure;
    }
};

class RecordingView : public CView {
    DECLARE_DYNCREATE(RecordingView)
public:
    void OnDraw(CDC*) override {}
    // Counts the call and writes nothing.
    void OnSave() { ++Saves(); }
    static int& Saves() {
        static int saves = 0;
        return saves;
    }
    DECLARE_MESSAGE_MAP()
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run side by side out of each
        // other's folders.
        dir = std::filesystem::temp_directory_path() /
              ("stitchora_app_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        SetProfilePath((dir / "Stitchora.ini").c_str());
        Opens().clear();
        RecordingDoc::Failure() = RecordingDoc::kOpens;
        RecordingView::Saves() = 0;
        saveformat::Clear();
    }
    void TearDown() override {
        ResetLanguageStringTable();
        saveformat::Clear();
        // The profile path is dropped before the folder holding the file is removed.
        SetProfilePath("");
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const auto p = dir / name;
        // Binary mode keeps the bytes as given. The temporary stream closes at the end of this
        // statement, so the file is complete when its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    std::string Profile(const char* section, const char* key) {
        return static_cast<const char*>(GetPrivateProfileString(section, key, "<none>", (dir / "Stitchora.ini").c_str()));
    }

    std::filesystem::path dir;
    RecordingDriver driver;
    // Must stay below driver, whose address it takes: members are destroyed in reverse order, so
    // the scope ends while the driver still exists.
    testsupport::DriverScope scope{&driver};
};

}  // namespace apptest
