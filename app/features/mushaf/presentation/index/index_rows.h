#pragma once

// The small views the index draws with, each shaped by the interface style of the look in
// force (makhtuta, handasi, layli): the juz divider of the surah list, the surah
// row and the row of the juz and hizb start lists. Texts come ready-made from the screen;
// database names are drawn as plain text.

#include "core/db/content/content_tables.h"
#include "core/ui/kit/kit_tab_bar.h"

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace norvex {

struct UiLook;

// The index's tabs fill the bar's width.
using IndexTabs = KitTabBar;

class JuzDivider : public QWidget {
    Q_OBJECT
public:
    explicit JuzDivider(const QString& label, QWidget* parent = nullptr);
    const QString& label() const { return label_; }
    // The label's pixel size in the look in force (fixed: it never follows the text size).
    static double labelSize(const UiLook& look);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString label_;
};

// The common frame of the two row kinds: a button with a current flag, read as selected.
class IndexRowButton : public QAbstractButton {
    Q_OBJECT
public:
    IndexRowButton(bool current, QWidget* parent = nullptr);
    bool isCurrent() const { return current_; }
    QSize sizeHint() const override { return {400, 76}; }

protected:
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool current_;
};

struct SurahRowTexts {
    QString verseCount;  // "7 verses" / "٧ آيات"
    QString page;        // the start page, formatted
};

class SurahRowTile : public IndexRowButton {
    Q_OBJECT
public:
    SurahRowTile(const SurahRow& surah, bool current, SurahRowTexts texts, QWidget* parent = nullptr);

    // What assistive technology reads: "Surah " + name, number, count, revelation, "p. " + page,
    // joined by "، " in both languages.
    static QString spokenLabel(const SurahRow& surah, bool arabic, const SurahRowTexts& texts);
    // Sizes by look: the Arabic name, the meta line, the page text.
    static double arabicNameSize(bool elderly) { return elderly ? 28 : 23; }
    static double pageTextSize(const UiLook& look);
    // Whether the verse count stands beside the name (makhtuta, Arabic) rather than under it.
    static bool countBesideName(const UiLook& look, bool arabic);
    const SurahRowTexts& texts() const { return texts_; }
    const SurahRow& surah() const { return surah_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void build();
    void place();
    QRectF pageBox() const;
    QRectF pageCell() const;

    SurahRow surah_;
    SurahRowTexts texts_;
    QWidget* meta_ = nullptr;  // the meta line under the name, when the look has one
    bool built_ = false;
    bool builtArabic_ = false;
    int builtStyle_ = -1;
};

struct StartRowTexts {
    QString badge;
    QString title;
    QString subtitle;
    QString trailing;
};

class IndexStartRow : public IndexRowButton {
    Q_OBJECT
public:
    IndexStartRow(bool current, StartRowTexts texts, QWidget* parent = nullptr);
    const StartRowTexts& texts() const { return texts_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    StartRowTexts texts_;
};

// A result of the search field (the verse row, the page row): an icon and a text.
class IndexResultRow : public QAbstractButton {
    Q_OBJECT
public:
    IndexResultRow(const QString& icon, const QString& text, QWidget* parent = nullptr);
    void setRowText(const QString& text);
    QSize sizeHint() const override { return {300, 48}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    QString icon_;
};

}  // namespace norvex
