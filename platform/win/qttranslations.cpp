/*
 * Swaps the one Qt catalogue translator held here, removing the old one first, so a load that then
 * fails leaves none installed.
 */
#include "platform/win/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace stitchora::win {

namespace {
std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}
}  // namespace

bool InstallQtTranslations(const char* locale) {
    if (!QCoreApplication::instance()) return false;
    std::unique_ptr<QTranslator>& installed = Installed();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (!locale || !*locale) return false;
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "zh_CN" looks for qtbase_zh_CN; on failure the unregistered translator is freed on return.
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromUtf8(locale), folder)) return false;
    QCoreApplication::installTranslator(translator.get());
    // Qt does not own an installed translator, so the static must keep it alive.
    installed = std::move(translator);
    return true;
}

}  // namespace stitchora::win
