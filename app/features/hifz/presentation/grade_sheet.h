#pragma once

// The grade sheet: "How did it go?" over the unit's title and, when verses were marked, their
// counts; one button per review grade, the grade the verse results suggest filled and marked
// as suggested, the others outlined. A press closes the sheet with its grade.

#include "features/hifz/domain/fsrs.h"

#include <QFuture>
#include <QString>
#include <QWidget>

#include <optional>

namespace norvex {

class BottomSheet;
class KitButton;

class GradeSheetContent : public QWidget {
    Q_OBJECT
public:
    GradeSheetContent(const QString& title, const std::optional<QString>& detail, Grade suggested,
                      QWidget* parent = nullptr);
    // The buttons in the order again, hard, good, easy.
    const QList<KitButton*>& buttons() const { return buttons_; }

Q_SIGNALS:
    void chosen(Grade grade);

private:
    QList<KitButton*> buttons_;
};

// The chosen grade, none when the sheet is dismissed.
QFuture<std::optional<Grade>> showGradeSheet(QWidget* context, const std::optional<QString>& detail, Grade suggested,
                                             const QString& title, BottomSheet** opened = nullptr);

}  // namespace norvex
