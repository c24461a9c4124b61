/*
 * Lays out one radio row per reciter in the order given and turns a click on a row into the
 * `chosen` signal with that reciter's id. All of it happens in the constructor: titles, colour and
 * selection are fixed at that moment, so a change in any of them needs a new list.
 */
#include "features/onboarding/presentation/reciter_list.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/meta_text.h"
#include "core/ui/theme.h"
#include "features/audio/presentation/audio_texts.h"
#include "features/audio/presentation/widgets/reciter_avatar.h"
#include "features/onboarding/presentation/edition_reciter_texts.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvex {

ReciterList::ReciterList(const QList<ReciterRow>& reciters, std::optional<qint64> selected,
                         const AppLocalizations& l10n, const QColor& ink, QWidget* parent)
    : OnboardingCard(parent) {
    setObjectName(QStringLiteral("onboarding-reciter-list"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(0);
    // With no reciters the card holds only a notice, and the early return leaves rows_ empty.
    if (reciters.isEmpty()) {
        auto* none = new KitLabel(l10n.pick(edition_reciter_texts::noReciters), [](const Theme& t) {
            return t.text.bodyMedium.withSize(13).withColour(UiLook::of(t).muted);
        });
        none->setObjectName(QStringLiteral("onboarding-no-reciters"));
        none->setWordWrap(true);
        none->setContentsMargins(12, 10, 12, 10);
        column->addWidget(none);
        return;
    }
    for (const ReciterRow& reciter : reciters) {
        const QString title = reciterTitle(l10n, reciter);
        auto* row = new OnboardingRadioRow(std::nullopt, this);
        row->setObjectName(QStringLiteral("onboarding-reciter-%1").arg(reciter.id));
        row->setText(title);
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        line->addWidget(new MetaText(title, ink, 0, {.maxLines = 2}), 1, Qt::AlignVCenter);
        const QString& name = l10n.isArabicLocale() ? reciter.nameAr : reciter.nameEn;
        line->addWidget(new ReciterAvatar(reciter.id, name, 36), 0, Qt::AlignVCenter);
        row->content()->addLayout(line);
        // Copied out because the click comes long after the reference into the caller's list has
        // ended.
        const qint64 id = reciter.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] { Q_EMIT chosen(id); });
        column->addWidget(row);
        rows_.append(row);
    }
    // Each reciter added exactly one row, so an index into the reciters is also an index into
    // rows_. With ids 7, 3, 9 and 3 selected, this becomes 1; with no selection, or an id that is
    // not in the list, it stays -1.
    int checked = -1;
    for (int i = 0; i < reciters.size(); ++i)
        if (selected && reciters[i].id == *selected) {
            checked = i;
            break;
        }
    checkOnlyRow(rows_, checked);
}

}  // namespace norvex
