#include "platform/win/launch.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace stitchora::win {

long long LaunchProgram(const CString& path, const std::vector<CString>& args) {
    const QString program = QString::fromUtf8(static_cast<const char*>(path));
    if (program.isEmpty() || !QDir::isAbsolutePath(program)) return 0;
    QStringList list;
    for (const CString& a : args) list << QString::fromUtf8(static_cast<const char*>(a));
    qint64 pid = 0;
    // Detached start returns once the program has been executed (or failed
    // to be), so a start never waits on the program itself.
    if (!QProcess::startDetached(program, list, QString(), &pid)) return 0;
    return pid;
}

bool IsSecureWebAddress(const CString& address) {
    const QUrl url(QString::fromUtf8(static_cast<const char*>(address)), QUrl::StrictMode);
    return url.isValid() && url.scheme() == "https" && !url.host().isEmpty();
}

bool OpenWebAddress(const CString& address) {
    if (!IsSecureWebAddress(address)) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromUtf8(static_cast<const char*>(address)), QUrl::StrictMode));
}

}  // namespace stitchora::win
