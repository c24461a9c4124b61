/*
 * Builds the content of the grading sheet and carries a button press back to the caller as a
 * future. GradeSheetContent stacks the heading, the title, an optional detail line and the grade
 * buttons, and emits chosen with the pressed button's grade. showGradeSheet wraps that content in
 * a bottom sheet and answers chosen by closing the sheet with the grade's name. The future's
 * continuation then turns the name back into a Grade.
 */
#include "features/hifz/presentation/grade_sheet.h"

#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_theme_scope.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/hifz/presentation/hifz_screen_texts.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>

namespace norvex {

namespace {

BilingualText gradeLabel(Grade grade) {
    using namespace hifz_screen_texts;
    switch (grade) {
        case Grade::again:
            return gradeAgain;
        case Grade::hard:
            return gradeHard;
        case Grade::good:
            return gradeGood;
        case Grade::easy:
            return gradeEasy;
    }
    // Reached only by a value outside the enumerators, which is then labelled as good.
    return gradeGood;
}

}  // namespace

GradeSheetContent::GradeSheetContent(const QString& title, const std::optional<QString>& detail, Grade suggested,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("grade-sheet"));
    // The texts are looked up through the parent when there is one, otherwise through the widget
    // itself. They are picked once, here in the constructor.
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(4);
    auto* heading = new KitLabel(
        l10n.pick(hifz_screen_texts::howDidItGo),
        [](const Theme& t) { return t.text.titleLarge.withColour(tokenInk(t)); }, this);
    heading->setHeading(true);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* unit = new KitLabel(
        title, [](const Theme& t) { return t.text.bodyMedium.withColour(tokenMuted(t)); }, this);
    unit->setObjectName(QStringLiteral("grade-sheet-title"));
    unit->setWordWrap(true);
    column->addWidget(unit);
    if (detail) {
        auto* line = new KitLabel(
            *detail, [](const Theme& t) { return t.text.bodySmall.withSize(12).withColour(tokenMuted(t)); }, this);
        line->setObjectName(QStringLiteral("grade-sheet-detail"));
        line->setWordWrap(true);
        column->addWidget(line);
    }
    column->addSpacing(12);
    // This order fixes both the layout from top to bottom and the order that buttons() promises.
    for (const Grade grade : {Grade::again, Grade::hard, Grade::good, Grade::easy}) {
        const bool isSuggested = grade == suggested;
        QString text = l10n.pick(gradeLabel(grade));
        if (isSuggested) text += QStringLiteral(" · ") + l10n.pick(hifz_screen_texts::suggested);
        auto* button = new KitButton(isSuggested ? ButtonKind::filled : ButtonKind::outlined, text, this);
        button->setObjectName(QStringLiteral("grade-") + toName(grade));
        button->setMinimumHeight(48);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The grade is captured by value, since the loop variable no longer exists when a press
        // arrives.
        connect(button, &QAbstractButton::clicked, this, [this, grade] { Q_EMIT chosen(grade); });
        column->addWidget(button);
        column->addSpacing(4);  // with the column's 4, a gap of 8 below each button
        buttons_ << button;
    }
}

QFuture<std::optional<Grade>> showGradeSheet(QWidget* context, const std::optional<QString>& detail, Grade suggested,
                                             const QString& title, BottomSheet** opened) {
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    // context is passed as the parent so that the constructor can look up its texts through it.
    auto* grades = new GradeSheetContent(title, detail, suggested, context);
    // Set explicitly, so the sheet's content reads in the same direction as the widget that opened
    // it.
    grades->setLayoutDirection(context->layoutDirection());
    auto* content = new LookTheme(grades, context);
    BottomSheet* shown = nullptr;
    QFuture<QVariant> result = showBottomSheet(context, content,
                                               {.key = QStringLiteral("grade-sheet"),
                                                .label = l10n.pick(hifz_screen_texts::howDidItGo),
                                                .maxHeightFraction = 0.9},
                                               &shown);
    // The QPointer becomes null once the sheet is destroyed, so a late press finds nothing to
    // close instead of a dangling pointer.
    QPointer<BottomSheet> sheet(shown);
    // With grades as the context object, the connection ends when the content is destroyed.
    QObject::connect(grades, &GradeSheetContent::chosen, grades, [sheet](Grade grade) {
        if (sheet) sheet->close(toName(grade));
    });
    if (opened) *opened = shown;
    // A sheet closed without a press gives an invalid value and so no grade; a valid value is
    // looked up by name, the reverse of the toName call above.
    return result.then(
        [](const QVariant& v) { return v.isValid() ? tryFromName<Grade>(v.toString()) : std::optional<Grade>(); });
}

}  // namespace norvex
