#pragma once

// The toolkit's own texts (standard dialog buttons, the context menu of text fields, file and
// colour dialogs) in the interface language, so that they speak the same language as our own.

#include "l10n/app_locale.h"

#include <QString>
#include <QTranslator>

#include <memory>

namespace norvex {

class ToolkitTranslations {
public:
    // `translationsDir` holds the toolkit's "qtbase_<language>.qm" files.
    explicit ToolkitTranslations(QString translationsDir = defaultTranslationsDir());
    ~ToolkitTranslations();
    ToolkitTranslations(const ToolkitTranslations&) = delete;
    ToolkitTranslations& operator=(const ToolkitTranslations&) = delete;

    // Makes `locale` the default locale of widgets created from now on and installs the
    // toolkit's translation of that language in place of the previous one. The root view also
    // sets the locale on itself, which its existing children inherit. Returns whether a
    // translation was found; without one the toolkit keeps its English texts.
    bool apply(AppLocale locale);

    static QString defaultTranslationsDir();

private:
    QString dir_;
    std::unique_ptr<QTranslator> installed_;
};

}  // namespace norvex
