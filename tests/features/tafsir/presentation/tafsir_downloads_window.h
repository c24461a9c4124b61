#pragma once

// The commentary downloads section in a shown window of a language, look and size, over the
// harness's container, with look-ups of its rows, buttons and dialogs and a picture saved where
// NORVEX_SCREENSHOT_DIR points.

#include "../tafsir_downloads_harness.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/kit_test_support.h"
#include "features/downloads/presentation/download_row.h"
#include "features/tafsir/presentation/tafsir_downloads_section.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QVBoxLayout>

#include <memory>

namespace norvex::tafsir_test {

using namespace Qt::Literals::StringLiterals;

inline void settle() {
    for (int i = 0; i < 6; ++i) QApplication::processEvents();
}

// The section in a shown window of the language and look.
struct SectionWindow {
    SectionWindow(TafsirDownloadsHarness& h, bool library, bool arabic = false, TafsirRowTest rowTest = {},
                  ThemeModeId mode = ThemeModeId::light, QSize size = {800, 1000})
        : window(norvex::test::kitWindow({.arabic = arabic, .mode = mode, .size = size})) {
        // The page's ground, as the screens around the section paint it.
        QPalette ground = window->palette();
        ground.setColor(QPalette::Window, lookOf(window.get()).bg);
        window->setPalette(ground);
        window->setAutoFillBackground(true);
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(16, 16, 16, 16);
        section = new TafsirDownloadsSection(*h.container, library, std::move(rowTest));
        column->addWidget(section, library ? 1 : 0);
        if (!library) column->addStretch(1);
        window->show();
        settle();
    }
    DownloadRow* row(const QString& id) const { return window->findChild<DownloadRow*>(u"tafsir-item-"_s + id); }
    QAbstractButton* action(const QString& id, const QString& icon) const {
        DownloadRow* r = row(id);
        return r ? r->findChild<QAbstractButton*>(u"download-action-"_s + icon) : nullptr;
    }
    template <typename W>
    W* find(const QString& key) const {
        return window->findChild<W*>(key);
    }
    // The widget of `key` while it is shown (the list keeps what it hides for later).
    template <typename W>
    W* shown(const QString& key) const {
        W* widget = find<W>(key);
        return widget && widget->isVisibleTo(window.get()) ? widget : nullptr;
    }
    QStringList visible() const {
        QStringList ids;
        for (const TafsirDownloadItem& item : section->visibleRows()) ids << item.id;
        return ids;
    }
    AlertDialog* dialog(const QString& key) const {
        for (AlertDialog* d : window->findChildren<AlertDialog*>())
            if (d->objectName() == key && d->isVisible()) return d;
        return nullptr;
    }
    void keep(const QString& name) {
        const QString dir = qEnvironmentVariable("NORVEX_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        settle();
        QDir().mkpath(dir);
        window->grab().save(QDir(dir).filePath(name + u".png"_s));
    }
    std::unique_ptr<QWidget> window;
    TafsirDownloadsSection* section = nullptr;
};

}  // namespace norvex::tafsir_test
