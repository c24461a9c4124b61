#pragma once

// A fixed text of the interface in both languages. Features keep their texts in one table of
// constants each, next to the screens that show them:
//
//   namespace norvex::tasbih_texts {
//   inline constexpr BilingualText reset{.ar = u"إعادة", .en = u"Reset"};
//   }
//
// and a screen picks the text of the language in force where it uses it:
//
//   const AppLocalizations& l10n = AppLocalizations::of(*this);
//   resetButton->setText(l10n.pick(tasbih_texts::reset));

#include <QString>
#include <QStringView>

#include <string_view>

namespace norvex {

struct BilingualText {
    std::u16string_view ar;
    std::u16string_view en;

    QString arabic() const { return QStringView(ar).toString(); }
    QString english() const { return QStringView(en).toString(); }

    bool operator==(const BilingualText&) const = default;
};

// The Arabic member when `arabic`, else the English one.
inline QString pickText(const BilingualText& t, bool arabic) {
    return arabic ? t.arabic() : t.english();
}

}  // namespace norvex
