#pragma once

// What the pages are set from: each verse's pieces as the reading features split them (so word
// numbers agree with the app), its end marker and its page; the basmala. Read from the content
// database and checked before anything is typeset.

#include "core/db/sql/sqlite_connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace norvex::page_builder {

inline constexpr int kPageCount = 604;

struct VersePiece {
    QString text;
    int word = 0;  // the display word number from 1; 0 for the hizb-quarter sign, which is no word
    bool operator==(const VersePiece&) const = default;
};

struct PageVerse {
    qint64 surah = 0;
    qint64 number = 0;
    qint64 page = 0;
    QList<VersePiece> pieces;
    QString marker;  // the verse number in Arabic-Indic digits
    bool operator==(const PageVerse&) const = default;
};

struct PageText {
    QString basmala;
    // Verses of pages 1..604 (index 0 is page 1), in reading order.
    QList<QList<PageVerse>> pages;
};

// The Arabic-Indic digits of n.
QString arabicIndicDigits(qint64 n);

// One verse from its database columns. Fails with a FormatError naming the verse when the
// display text does not end with a space and the verse's number (the marker).
PageVerse pageVerse(qint64 surah, qint64 number, qint64 page, const QString& displayText);

// Every verse of the database, grouped by page. Fails with a FormatError naming what is
// inconsistent: a verse without a page in 1..604, a page without verses, a bad display text,
// a missing verse 1:1.
PageText readPageText(sql::SqliteConnection& db);

}  // namespace norvex::page_builder
