#pragma once

// The thin bar under the shown pages: the hizb quarter being read on one side, the catchword
// (the first word of the next page) on the other, the reading tools centred underneath. Its
// builder lays it out right to left, so the quarter stands on the right.
// - quarterWording: the bar's words for a quarter ("Quarter of hizb 3").
// - hizbQuarterText: the short form of the focus bar ("¼ Hizb 3").
// Both take a quarter outside 1..240 (a downloaded narration pack may carry one) as unknown.
// - QuarterLabel: a quarter text in the verse face, its Arabic-Indic digits in the Naskh face.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "core/ui/mushaf_digits_text.h"
#include "features/mushaf/presentation/widgets/image_page/catchword_view.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <utility>

namespace norvex {

class AppLocalizations;

inline constexpr qint64 kHizbQuarters = 240;

// "Hizb n", "Quarter of hizb n", "Half of hizb n", "Three quarters of hizb n" (and the Arabic
// forms) for quarter q of hizb n; empty for a quarter outside 1..240.
QString quarterWording(const AppLocalizations& l10n, qint64 quarter);

// "Hizb n" preceded by "¼ ", "½ " or "¾ " for the quarter's place in its hizb. A quarter that is
// absent or outside 1..240 gives "Hizb " + `hizb`, and nothing (empty) without a hizb either.
QString hizbQuarterText(const AppLocalizations& l10n, std::optional<qint64> quarter,
                        std::optional<qint64> hizb = std::nullopt);

class QuarterLabel : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSize = 15;
    static constexpr double kLineHeight = 1.4;

    // No colour: the mode's muted.
    explicit QuarterLabel(const QString& text, std::optional<QColor> colour = std::nullopt, QWidget* parent = nullptr);
    const QString& text() const { return text_; }

    // The text in order, each run with the family it is drawn in.
    struct Run {
        QString text;
        QString family;
        bool operator==(const Run&) const = default;
    };
    QList<Run> runs() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    std::optional<QColor> colour_;
};

class ReadingBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 26;
    static constexpr int kInset = 12;
    static constexpr int kIndicatorGap = 8;

    // Takes `tools` (may be null). A quarter outside 1..240 shows no quarter label.
    ReadingBar(ProviderContainer& container, int page, std::optional<qint64> quarter, std::optional<QString> catchword,
               bool showCatchwordView, QWidget* tools = nullptr, QWidget* parent = nullptr);

    int page() const { return page_; }
    QuarterLabel* quarterLabel() const { return quarter_; }
    // The catchword as the catchword view, or as text; null when not shown that way.
    CatchwordView* catchwordView() const { return catchwordView_; }
    QWidget* catchwordText() const { return catchwordText_; }
    QWidget* tools() const { return tools_; }
    // Takes `indicator` (today's plan portion, compact): it follows the quarter on the same side.
    void setIndicator(QWidget* indicator);
    QWidget* indicator() const { return indicator_; }
    // The stretch of the bar, in its own coordinates, that its row keeps to: the extent of the
    // pages shown above it, so the quarter and the catchword stand at the pages' edges rather
    // than at the window's. None: the whole bar.
    void setRowSpan(std::optional<std::pair<int, int>> span);
    std::optional<std::pair<int, int>> rowSpan() const { return rowSpan_; }
    QSize sizeHint() const override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void rebuild();
    void place();

    ProviderContainer& container_;
    int page_;
    std::optional<qint64> quarterNumber_;
    std::optional<QString> catchword_;
    bool showCatchwordView_;
    QPointer<QWidget> tools_;
    QPointer<QuarterLabel> quarter_;
    QPointer<CatchwordView> catchwordView_;
    QPointer<QWidget> catchwordText_;
    QPointer<QWidget> indicator_;
    std::optional<std::pair<int, int>> rowSpan_;
};

}  // namespace norvex
