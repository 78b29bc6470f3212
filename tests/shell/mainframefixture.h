// A real main frame on a temporary profile with the design template, and a
// driver that answers the save questions.
#pragma once
#include "document/drawingdoc.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "tests/support/tempprofile.h"
#include "view/drawingview.h"

// Qt last: its keywords would clash with member names of the headers above.
#include <QCoreApplication>

namespace mainframetest {

constexpr UINT kDocTemplateId = 129;

// Answers every save question with one button and counts the questions.
class AnswerDriver : public stitchora::win::TestDriver {
public:
    int answer = IDNO;
    int questions = 0;
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest&) override {
        ++questions;
        return answer;
    }
};

// What the close did to the tool windows and the shortcuts; kept outside
// the frame, which deletes itself once it is destroyed.
struct CloseRecord {
    std::vector<int> toolEvents;
    int shortcutsReleased = 0;
};

class RecordingFrame : public CMainFrame {
public:
    CloseRecord* record = nullptr;
    void UpdateToolWindows(int event) override { record->toolEvents.push_back(event); }
    void UnregisterShortcuts() override { ++record->shortcutsReleased; }
};

class MainFrameTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        oldDriver = stitchora::win::SetTestDriver(&driver);
        frame = new RecordingFrame;
        frame->record = &record;
        ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        winApp.m_pMainWnd = frame;
        frame->SetProfile(&app);
        winApp.AddDocTemplate(new CMultiDocTemplate(kDocTemplateId, RUNTIME_CLASS(CDrawingDoc),
                                                    RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CDrawingView)));
        frame->InitFrameState();
        frame->InitFrameSettings();
    }
    void TearDown() override {
        if (frame) {
            winApp.CloseAllDocuments(TRUE);
            frame->DestroyWindow();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        winApp.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(oldDriver);
        TempProfileTest::TearDown();
    }
    CDrawingDoc* NewDesign() {
        auto* doc = dynamic_cast<CDrawingDoc*>(winApp.OpenDocumentFile(nullptr));
        EXPECT_NE(doc, nullptr);
        return doc;
    }
    // Closes the main window as the user would.
    void CloseFrame() {
        frame->SendMessage(WM_CLOSE);
        QCoreApplication::processEvents();
    }

    CWinApp winApp;
    CloseRecord record;
    AnswerDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    RecordingFrame* frame = nullptr;
};

// A frame made after the profile was written, as at a later start: the test
// writes the profile, then Make() builds the frame that reads it.
class LaterFrameTest : public TempProfileTest {
protected:
    void SetUp() override {
        TempProfileTest::SetUp();
        winApp.m_pMainWnd = nullptr;
    }
    void TearDown() override {
        if (made) made->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TempProfileTest::TearDown();
    }
    CMainFrame* Make() {
        made = new CMainFrame;
        made->SetProfile(&app);
        EXPECT_TRUE(made->LoadFrame(0, WS_OVERLAPPEDWINDOW));
        return made;
    }

    CWinApp winApp;
    CMainFrame* made = nullptr;
};

}  // namespace mainframetest
