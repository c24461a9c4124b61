#pragma once

// The verse services panel: one view gathering every service offered for the selected verses
// (listening, commentary, memorising, word study, related passages, the four fixed marks,
// notes, copying and sharing, saving the place to a bookmark). It decides nothing about the
// verses: its builder supplies every action, count and optional row, and the panel lays them
// out, writes its header line and calls back. Shown as a raised sheet over the bottom of the
// reading screen, or embedded (a bare column) inside another surface.

#include "core/db/content/content_tables.h"
#include "core/db/user/user_database.h"
#include "core/quran/verse_key.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace norvex {

class AppLocalizations;

// What the panel shows and calls, in the order of the panel's fields. An empty callback marks
// an optional service as absent.
struct VerseServicesFields {
    bool embedded = false;
    std::function<void()> onListenTafsir;  // absent hides its row
    qint64 occasionsCount = 0;             // 0 hides the row
    std::function<void()> onOccasions;
    qint64 connectionsCount = 0;  // 0 hides the row
    std::function<void()> onConnections;
    qint64 similarCount = 0;  // 0 hides the row
    std::function<void()> onSimilar;
    std::function<void()> onMemorize;       // absent hides its row
    QList<VerseKey> verses;                 // never empty; first and last bound the selection
    std::optional<QList<SurahRow>> surahs;  // absent while it loads
    std::function<void(MarkKind)> onMark;
    std::function<void()> onSaveToBookmark;
    std::function<void()> onClose;
    std::function<void()> onSelectSeveral;
    std::function<void()> onTafsir;
    std::function<void()> onListen;
    std::function<void()> onRepeat;
    std::function<void()> onWordStudy;  // absent: shown disabled
    std::function<void()> onWordMeanings;
    std::function<void()> onReflectionNote;
    std::function<void()> onCopy;       // absent hides the button
    std::function<void()> onShareText;  // absent hides the button
    std::function<void()> onShareImage;
    std::function<void()> onShareVideo;
    // Makes the under-verse texts of the first verse; absent hides the box.
    std::function<QWidget*()> underVerse;
};

// The count text of a number of verses: "2 verses" / "آيتان", else by the plural rules of the
// interface language, the number in its digits.
QString verseCountLine(const AppLocalizations& l10n, qint64 count);
// The second line under the title: what is selected.
QString verseServicesHeader(const AppLocalizations& l10n, const QList<VerseKey>& verses,
                            const std::optional<QList<SurahRow>>& surahs);

class VerseServicesPanel : public QWidget {
    Q_OBJECT
public:
    explicit VerseServicesPanel(VerseServicesFields fields, QWidget* parent = nullptr);

    // New fields: the callbacks are taken at once; the rows are laid out again only when what
    // they show changed, and a changed header line is announced.
    void setFields(VerseServicesFields fields);
    const VerseServicesFields& fields() const { return fields_; }
    QString headerLine() const;
    // The action buttons in table order, by object name ("verse-listen", ...).
    QList<QAbstractButton*> buttons() const;

    // Room above the sheet's surface for its shadow.
    static constexpr int kShadowRoom = 14;

    // The height of every row; given less, the sheet's rows scroll.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    // What the rows show, as one text: equal texts lay out the same rows.
    QString shapeOf(const VerseServicesFields& fields) const;
    void build();
    void updateHeader();

    VerseServicesFields fields_;
    QString builtShape_;
    QWidget* column_ = nullptr;
    QScrollArea* scroll_ = nullptr;  // the sheet form's rows
    QLabel* header_ = nullptr;
    QVariantAnimation* surface_ = nullptr;
    double surfaceTop_ = 0;  // the top of the painted surface while its shape animates
};

// The common part of the panel's two painted buttons: a label, a pointer, focus and hover.
class VerseTileButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit VerseTileButton(const QString& label, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }

protected:
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

// The tile of one fixed mark: a bookmark icon in the mark's colour above its label.
class VerseMarkButton : public VerseTileButton {
    Q_OBJECT
public:
    VerseMarkButton(MarkKind kind, const QString& label, QWidget* parent = nullptr);
    MarkKind kind() const { return kind_; }
    QColor colour() const;
    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    MarkKind kind_;
};

// An outlined share button: an icon above a label of up to four lines.
class VerseShareButton : public VerseTileButton {
    Q_OBJECT
public:
    VerseShareButton(const QString& icon, const QString& label, QWidget* parent = nullptr);
    const QString& iconName() const { return icon_; }
    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icon_;
};

}  // namespace norvex
