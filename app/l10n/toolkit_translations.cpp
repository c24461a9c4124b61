/*
 * Switches the toolkit's default locale and its installed translation together, holding at most
 * one translator at a time.
 */
#include "l10n/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace norvex {

ToolkitTranslations::ToolkitTranslations(QString translationsDir) : dir_(std::move(translationsDir)) {}

ToolkitTranslations::~ToolkitTranslations() {
    // The application keeps only a pointer to an installed translator, so it is taken off the list
    // before installed_ frees it.
    if (installed_) QCoreApplication::removeTranslator(installed_.get());
}

QString ToolkitTranslations::defaultTranslationsDir() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool ToolkitTranslations::apply(AppLocale locale) {
    const QLocale qlocale(locale == AppLocale::en ? QLocale::English : QLocale::Arabic);
    QLocale::setDefault(qlocale);
    if (installed_) {
        QCoreApplication::removeTranslator(installed_.get());
        installed_.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    // By now the previous translation is gone and the default locale changed, even when loading
    // fails.
    if (!translator->load(QStringLiteral("qtbase_") + localeName(locale), dir_)) return false;
    QCoreApplication::installTranslator(translator.get());
    installed_ = std::move(translator);
    return true;
}

}  // namespace norvex
