// Requests of partner programs and of later starts on the per-user request
// connection: each message number goes to its handler; answers go back on
// the connection the request came on, never to anyone else.
#include <cstdio>

#include "platform/win/cwnd.h"
#include "platform/win/singleinstance.h"
#include "platform/win/winapp.h"
#include "shell/exchangeprotocol.h"
#include "shell/mainframe.h"
#include "shell/stitchoraapp.h"

namespace {
using stitchora::win::CExchangeConnection;
using stitchora::win::ExchangeFrame;
namespace frames = stitchora::win::exchangeframe;
}  // namespace

void CMainFrame::OnExchangeRequest(const ExchangeFrame& frame, const std::shared_ptr<CExchangeConnection>& connection) {
    switch (frame.message) {
    case frames::kOpenFile: OnExchangeOpenFile(frame.Text(0)); return;
    case frames::kClient: OnExchangeClient(frame, connection); return;
    default: break;
    }
    CString reply;
    if (!AnswerExchangeFrame(frame, reply)) return;
    if (connection) connection->Reply(static_cast<WORD>(frame.message + 1), reply);
}

void CMainFrame::OnExchangeOpenFile(const CString& path) {
    CStitchoraApp* app = GetStitchoraApp();
    if (app) app->ActivateWindow(this);
    else if (!IsWindowVisible()) ShowWindow(SW_SHOW);
    // A refused file is told (and written to the log) by the opening.
    if (!path.IsEmpty()) CStitchoraApp::OpenHandedOverFile(path);
}

void CMainFrame::OnExchangeClient(const ExchangeFrame& frame, const std::shared_ptr<CExchangeConnection>& connection) {
    const int programNumber = frame.word1;
    if (programNumber == 0) return;
    if (frame.word2 != 0) {
        const CString className = frame.Text(0);
        if (!className.IsEmpty()) m_clientWindows.AddEntry(className, programNumber, connection);
        return;
    }
    HasRegisteredWindow(true);
}
