#pragma once

// How a verse state looks on the memorisation screens: its label, its fill (the strength colours
// of fair, strong and weak; none is transparent), its text colour and its icon, and the chip of a
// state beside its label.

#include "core/theme/mode_tokens.h"
#include "features/hifz/domain/hifz_progress.h"
#include "features/hifz/presentation/hifz_pieces.h"

#include <QColor>
#include <QString>

namespace norvex {

class AppLocalizations;

QString verseStateLabel(VerseState state, const AppLocalizations& l10n);
QColor verseStateColor(VerseState state, ThemeModeId mode);
// `fallback` for none.
QColor verseStateTextColor(VerseState state, ThemeModeId mode, const QColor& fallback);
// A minus sign, an empty circle, a check mark and a circular refresh arrow.
QString verseStateIcon(VerseState state);

// A 24 by 20 box of the state (radius 5) holding its icon at 13, a gap of 6 and the label at 13.
class StateChip : public MarkedLabel {
    Q_OBJECT
public:
    StateChip(VerseState state, const QString& label, QWidget* parent = nullptr);
    VerseState state() const { return state_; }

protected:
    void paintBox(QPainter& painter, const QRectF& box, const HifzColours& colours) const override;

private:
    VerseState state_;
};

}  // namespace norvex
