#pragma once

// norvex_search [--content FILE] (--words TEXT [--juz N | --surah N] | --root TEXT | --place TEXT
//                                 | --editions | --meaning TEXT [--pack DIR] [--limit N])
//
// Words and root print "verses: <hits> matches: <sum of counts>" and then the first ten hits as
// "<surah>:<ayah> words=<i,j,…>" (root prints "root: <as stored | ->" first); place prints
// "place: <s>:<a|->" or "place: none"; editions prints "<id> <kind> <language> <direction>
// shown=<0|1>" per edition under default settings; meaning prints "searcher: keyword|e5 verses:
// <hits>" and then every hit (at most N, 50 unless given) as "<surah>:<ayah> source=<id>
// score=<value>", from the encoder over the pack folder DIR or, without one or when it cannot
// be opened, from the keyword index over the commentary texts. A bad argument or an unreadable database
// gives exit code 2 and one line on `err`.

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace norvex {

// `arguments` without the program name; `defaultContent` is read when --content is not given.
// Runs the event loop of the calling thread while it waits.
int runSearchTool(const QStringList& arguments, const QString& defaultContent, QTextStream& out, QTextStream& err);

}  // namespace norvex
