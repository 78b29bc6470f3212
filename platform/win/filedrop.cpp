/*
 * Lets a window take local files dragged onto it. AcceptFileDrops puts an event filter on the
 * window's widget; the filter answers the drag and drop events that carry local files and hands
 * their paths to the handler. The widget owns the filter, which is found again by its object name
 * when it is to be replaced or taken off. DropFilesOn sends the same kind of events itself and so
 * runs through that filter.
 */
#include "platform/win/filedrop.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/win/cwnd.h"

namespace stitchora::win {
namespace {

// Only files of this machine count; other addresses a drag may carry are
// left out.
std::vector<CString> LocalFiles(const QMimeData* data) {
    std::vector<CString> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.emplace_back(url.toLocalFile().toUtf8().constData());
    return paths;
}

class DropFilter : public QObject {
public:
    DropFilter(QObject* parent, FileDropHandler handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* e = static_cast<QDropEvent*>(event);
            // Returning false leaves a drag without local files to the widget's own handling.
            if (LocalFiles(e->mimeData()).empty()) return false;
            e->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            const std::vector<CString> paths = LocalFiles(e->mimeData());
            if (paths.empty()) return false;
            e->acceptProposedAction();
            // The handler may open dialogs: the drop is over for the source
            // before they run.
            const FileDropHandler handler = m_handler;
            // The handler runs from a copy: it may call AcceptFileDrops, which deletes this filter
            // and m_handler with it.
            handler(paths);
            return true;
        }
        default: return QObject::eventFilter(watched, event);
        }
    }

private:
    FileDropHandler m_handler;
};

constexpr const char* kFilterName = "stitchora_file_drop";

}  // namespace

bool AcceptFileDrops(CWnd* wnd, FileDropHandler handler) {
    QWidget* w = wnd ? wnd->Widget() : nullptr;
    if (!w) return false;
    // The old filter goes first, so a second call replaces the handler and a drop is not reported
    // twice.
    if (auto* old = w->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly)) delete old;
    w->setAcceptDrops(handler != nullptr);
    if (!handler) return true;
    auto* filter = new DropFilter(w, std::move(handler));
    filter->setObjectName(kFilterName);
    w->installEventFilter(filter);
    return true;
}

bool DropFilesOn(CWnd* wnd, const std::vector<CString>& paths) {
    QWidget* w = wnd ? wnd->Widget() : nullptr;
    if (!w) return false;
    QMimeData data;
    QList<QUrl> urls;
    for (const CString& p : paths) urls << QUrl::fromLocalFile(QString::fromUtf8(static_cast<const char*>(p)));
    data.setUrls(urls);
    const QPoint at = w->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    // A drop follows only an accepted drag, so a window that refuses the paths gets no drop event.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &drop);
    return drop.isAccepted();
}

}  // namespace stitchora::win
