#pragma once

// A section of a book pack for one verse (occasions of revelation, connections between verses).
// Until the book packs are read the call only notes itself in the debug log.

#include <QString>
#include <QWidget>

namespace norvex {

// `section` names the section: "asbab_nuzul" or "munasabat".
void showBookSection(QWidget* context, qint64 surah, const QString& section, qint64 ayah);

}  // namespace norvex
