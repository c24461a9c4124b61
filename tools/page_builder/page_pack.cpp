/*
 * Copies the base database, obtains the 604 compressed pages and their geometry from a cache entry
 * or by typesetting, and then finishes the same way in both cases: page files replaced, geometry
 * rows inserted, one source row added. buildPack drives the rest; the cache key is computed from
 * the verses read out of the copied database, so the copy has to exist first. On a miss a single
 * setAll call lays out the pages, and only then are they rendered in parallel. Page p sits at
 * index p − 1 in the lists. Failures are thrown, and the page folder is left alone until all pages
 * are in memory.
 */
#include "page_builder/page_pack.h"

#include "core/db/content/content_schema.h"
#include "core/db/sql/row_ops.h"
#include "core/errors/errors.h"
#include "core/json/json.h"
#include "page_builder/page_svg.h"
#include "page_builder/xz_codec.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QThreadPool>
#include <QtConcurrent>

#include <filesystem>

namespace norvex::page_builder {

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString()));
    return file.readAll();
}

// QSaveFile writes to a temporary file and puts it in place only on commit(). When the write comes
// up short, commit() is not reached, the throw destroys the object and the previous file at this
// path stays as it was.
void writeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw StateError(QStringLiteral("%1: cannot be written (%2)").arg(path, file.errorString()));
}

// Padded to three digits, so page 7 is "007.svg.xz" and sorting by name gives page order. The
// cache entry and the page folder share these names.
QString pageFileName(int page) {
    return QStringLiteral("%1.svg.xz").arg(page, 3, 10, QLatin1Char('0'));
}

// Verses, font and builder source: everything the pages depend on.
QString cacheKey(const PageText& text, const QByteArray& font, const QString& sourceDir) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Part of the hashed input: changing this string gives every build a new key and so retires
    // the existing entries.
    hash.addData("norvex page builder cache 1\n");
    hash.addData(QCryptographicHash::hash(font, QCryptographicHash::Sha256));
    QStringList files;
    // Paths are taken relative to sourceDir, so the same source in another folder gives the same
    // key. The iterator promises no order, hence the sort before hashing.
    QDirIterator it(sourceDir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files.append(QDir(sourceDir).relativeFilePath(it.next()));
    files.sort();
    for (const QString& f : files) {
        // The name goes in along with the content, so renaming a source file also changes the key.
        hash.addData(f.toUtf8() + '\n');
        hash.addData(QCryptographicHash::hash(readFile(QDir(sourceDir).filePath(f)), QCryptographicHash::Sha256));
    }
    hash.addData(text.basmala.toUtf8() + '\n');
    for (const QList<PageVerse>& page : text.pages)
        for (const PageVerse& v : page) {
            QStringList pieces;
            for (const VersePiece& p : v.pieces) pieces.append(p.text);
            // The last two values go into one arg() call, which fills %4 and %5 in a single pass;
            // a percent sign inside the verse text is therefore not taken for a placeholder.
            hash.addData(QStringLiteral("%1:%2:%3:%4 %5\n")
                             .arg(v.surah)
                             .arg(v.number)
                             .arg(v.page)
                             .arg(pieces.join(QLatin1Char(' ')), v.marker)
                             .toUtf8());
        }
    return QString::fromLatin1(hash.result().toHex());
}

// What one worker hands back for a page. The SVG text is dropped after compression, so its size is
// noted here for the totals.
struct PageOutput {
    QByteArray xz;
    qint64 svgBytes = 0;
    PageGeometry geometry;
};

// Takes the layout by value because applyBands writes the line bands into it, while the caller's
// list stays unchanged. The bands must be in place before pageGeometry measures the page; pageSvg
// does not read them. Opening pages have no bands to apply and pass an empty list of cuts.
PageOutput renderPage(PageLayout layout, const PageFont& font) {
    PageOutput out;
    QList<double> cuts;
    if (!layout.opening) {
        cuts = valleyCuts(inkRows(layout, font), 4.0);
        applyBands(layout, cuts);
    }
    out.geometry = pageGeometry(layout, font, cuts);
    const QByteArray svg = pageSvg(layout, font);
    out.svgBytes = svg.size();
    out.xz = xzCompress(svg);
    return out;
}

// Old pages are deleted first so that none survives from an earlier build; files with other names
// in the folder are kept.
void replacePages(const QString& dir, const QList<QByteArray>& files) {
    QDir out(dir);
    if (!out.mkpath(QStringLiteral("."))) throw StateError(QStringLiteral("%1: cannot be created").arg(dir));
    for (const QString& old : out.entryList({QStringLiteral("*.svg.xz")}, QDir::Files)) out.remove(old);
    for (int p = 0; p < files.size(); ++p) writeFile(out.filePath(pageFileName(p + 1)), files[p]);
}

// A marker coordinate that is absent becomes null, which geometryFromJson turns back into an empty
// optional.
Json rowJson(const std::optional<double>& v) {
    return v ? Json(*v) : Json(nullptr);
}

}  // namespace

// A variable that is set but empty counts as unset and falls through to the next choice.
QString defaultCacheDir() {
    const QByteArray own = qgetenv("NORVEX_PAGE_CACHE");
    if (!own.isEmpty()) return QString::fromLocal8Bit(own);
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME");
    if (!xdg.isEmpty()) return QString::fromLocal8Bit(xdg) + QStringLiteral("/norvex/pages");
    return QDir::homePath() + QStringLiteral("/.cache/norvex/pages");
}

// An empty font version is stored as no value rather than as an empty string. The retrieval date
// comes from the caller; no clock is read here.
SourceRow layoutSourceRow(qint64 id, const FontRecord& font, const QString& retrievedAt) {
    return SourceRow{
        id,
        QStringLiteral("norvex-pages-hafs-1441"),
        QStringLiteral("The vector pages of the Hafs 1441 edition: line breaks, type sizes, banner placement, verse "
                       "outlines, word boxes and line geometry"),
        QStringLiteral("Norvex (typeset by its page builder)"),
        font.version.isEmpty() ? std::nullopt : std::optional<QString>(font.version),
        QStringLiteral("OFL-1.1"),
        QStringLiteral("https://packages.debian.org/bookworm/fonts-hosny-amiri"),
        QStringLiteral("Pages typeset by Norvex from the quran-json text on quran-meta's page division, in the Amiri "
                       "Quran typeface by Khaled Hosny (SIL Open Font License 1.1)."),
        QStringLiteral("The text and the division into 604 pages are real; the line breaks, type sizes and banner "
                       "placement are our own and not those of the printed mushaf. This edition carries no tajweed "
                       "data."),
        font.sha256,
        retrievedAt};
}

// Rows are written as bare arrays without field names. geometryFromJson fills the row structs by
// position, so the order here, the indices there and the field order of the structs have to change
// together.
QByteArray geometryJson(const PackGeometry& geometry) {
    Json pages = Json::array();
    for (const PageGeometry& g : geometry.pages) {
        Json polygons = Json::array(), words = Json::array(), cuts = Json::array(), overflows = Json::array();
        for (const AyahPolygonRow& r : g.polygons)
            polygons.push_back(
                Json::array({r.page, r.surah, r.number, r.path.toStdString(), rowJson(r.markerX), rowJson(r.markerY)}));
        for (const WordBoxRow& r : g.wordBoxes)
            words.push_back(Json::array({r.surah, r.ayah, r.word, r.page, r.x0, r.y0, r.x1, r.y1, r.exact}));
        for (const LineCutRow& r : g.cuts) cuts.push_back(Json::array({r.edition.toStdString(), r.page, r.gap, r.y}));
        for (const LineOverflowRow& r : g.overflows)
            overflows.push_back(Json::array({r.page, r.line, r.path.toStdString()}));
        pages.push_back(Json{{"polygons", polygons}, {"words", words}, {"cuts", cuts}, {"overflows", overflows}});
    }
    return dumpJson(pages);
}

PackGeometry geometryFromJson(const QByteArray& bytes) {
    const Json json = parseJson(bytes, QStringLiteral("page geometry cache"));
    PackGeometry out;
    auto text = [](const Json& j) { return QString::fromStdString(j.get<std::string>()); };
    auto optional = [](const Json& j) { return j.is_null() ? std::nullopt : std::optional<double>(j.get<double>()); };
    for (const Json& page : json) {
        PageGeometry g;
        for (const Json& r : page.at("polygons"))
            g.polygons.append({r[0].get<qint64>(), r[1].get<qint64>(), r[2].get<qint64>(), text(r[3]), optional(r[4]),
                               optional(r[5])});
        for (const Json& r : page.at("words"))
            g.wordBoxes.append({r[0].get<qint64>(), r[1].get<qint64>(), r[2].get<qint64>(), r[3].get<qint64>(),
                                r[4].get<qint64>(), r[5].get<qint64>(), r[6].get<qint64>(), r[7].get<qint64>(),
                                r[8].get<qint64>()});
        for (const Json& r : page.at("cuts"))
            g.cuts.append({text(r[0]), r[1].get<qint64>(), r[2].get<qint64>(), r[3].get<double>()});
        for (const Json& r : page.at("overflows"))
            g.overflows.append({r[0].get<qint64>(), r[1].get<qint64>(), text(r[2])});
        out.pages.append(g);
    }
    return out;
}

PackResult buildPack(const PackOptions& options) {
    PackResult result;
    // The empty suffix is the database itself, which must go because QFile::copy does not
    // overwrite. The others are SQLite's side files: a journal or WAL left from an earlier
    // database could be replayed into the fresh copy.
    for (const QString& suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        if (QFile::exists(options.database + suffix) && !QFile::remove(options.database + suffix))
            throw StateError(QStringLiteral("%1: cannot be replaced").arg(options.database + suffix));
    if (!QFile::copy(options.baseDatabase, options.database))
        throw StateError(QStringLiteral("%1: cannot be copied to %2").arg(options.baseDatabase, options.database));
    // QFile::copy carries the permissions over, so a read-only base would give a copy that cannot
    // be opened for writing.
    QFile(options.database)
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    auto db = sql::SqliteConnection::open(options.database, {sql::OpenMode::readWrite, false});
    const PageText text = readPageText(*db);
    const QByteArray fontBytes = readFile(options.fontFile);
    // Needed on a cache hit too, since the source row records the font either way.
    const FontRecord fontRecord{
        QString::fromLatin1(QCryptographicHash::hash(fontBytes, QCryptographicHash::Sha256).toHex()),
        PageFont(options.fontFile).version()};
    result.key = cacheKey(text, fontBytes, options.sourceDir);

    // One folder per key inside the cache folder. An empty string here switches off both the
    // lookup and the storing.
    const QString entry = options.cacheDir.isEmpty() ? QString() : QDir(options.cacheDir).filePath(result.key);
    QList<QByteArray> files;
    PackGeometry geometry;
    // The "complete" file is the last one written to an entry, so its presence says the others
    // were written before it.
    if (!entry.isEmpty() && QFile::exists(QDir(entry).filePath(QStringLiteral("complete")))) {
        result.fromCache = true;
        for (int p = 1; p <= kPageCount; ++p) files.append(readFile(QDir(entry).filePath(pageFileName(p))));
        geometry = geometryFromJson(readFile(QDir(entry).filePath(QStringLiteral("geometry.json"))));
        // The stored text ends with a newline; skipping empty parts keeps that from adding a blank
        // last line to the report.
        result.report = QString::fromUtf8(readFile(QDir(entry).filePath(QStringLiteral("report.txt"))))
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (geometry.pages.size() != kPageCount)
            throw StateError(QStringLiteral("%1: incomplete cache entry").arg(entry));
    } else {
        PageFont font(options.fontFile);
        PageSetter setter(font, text.basmala);
        QStringList pageLines;
        const QList<PageLayout> layouts = setter.setAll(text, &pageLines);
        QThreadPool pool;
        // A thread count of zero or less is raised to one, so the pool always has a worker for the
        // blocking call below.
        pool.setMaxThreadCount(std::max(1, options.threads));
        // The results come back in the order of the layouts whichever page finishes first, so
        // outputs[p] belongs to pageLines[p]. Setting needed the font as non-const and is over by
        // now; the workers share it by const reference.
        const QList<PageOutput> outputs = QtConcurrent::blockingMapped<QList<PageOutput>>(
            &pool, layouts, [&font](const PageLayout& l) { return renderPage(l, font); });
        for (int p = 0; p < kPageCount; ++p) {
            files.append(outputs[p].xz);
            geometry.pages.append(outputs[p].geometry);
            result.svgBytes += outputs[p].svgBytes;
            result.report.append(pageLines[p] +
                                 QStringLiteral(", %1 overflow pieces").arg(outputs[p].geometry.overflows.size()));
        }
        if (!entry.isEmpty()) {
            // The entry is built in a sibling folder and renamed at the end, so an interrupted
            // build leaves only a ".part" folder, which the lookup does not consult. Remains of
            // such a build are cleared before writing.
            const QString temporary = entry + QStringLiteral(".part");
            QDir(temporary).removeRecursively();
            if (!QDir().mkpath(temporary)) throw StateError(QStringLiteral("%1: cannot be created").arg(temporary));
            for (int p = 0; p < kPageCount; ++p) writeFile(QDir(temporary).filePath(pageFileName(p + 1)), files[p]);
            writeFile(QDir(temporary).filePath(QStringLiteral("geometry.json")), geometryJson(geometry));
            writeFile(QDir(temporary).filePath(QStringLiteral("report.txt")),
                      result.report.join(QLatin1Char('\n')).toUtf8() + '\n');
            writeFile(QDir(temporary).filePath(QStringLiteral("complete")), QByteArray());
            // A directory cannot be renamed onto one that has files in it, so an entry lacking its
            // "complete" file has to be removed first.
            QDir(entry).removeRecursively();
            std::error_code error;
            std::filesystem::rename(temporary.toStdString(), entry.toStdString(), error);
            if (error)
                throw StateError(
                    QStringLiteral("%1: cannot be stored (%2)").arg(entry, QString::fromStdString(error.message())));
        }
    }
    // Summed from the compressed files themselves, so the figure is the same for cached and newly
    // set pages.
    for (const QByteArray& f : files) result.packBytes += f.size();
    replacePages(options.pagesDir, files);

    // The geometry of all pages and the source row go in under one transaction, so a failure
    // partway does not leave the database with only some of the pages.
    db->transaction([&] {
        for (const PageGeometry& g : geometry.pages) {
            sql::insertRows(*db, g.polygons);
            sql::insertRows(*db, g.wordBoxes);
            sql::insertRows(*db, g.cuts);
            sql::insertRows(*db, g.overflows);
        }
        // An aggregate query without GROUP BY returns exactly one row, so first() has something to
        // read. With a highest id of 4 the new row gets 5, and it takes the latest retrieval date
        // already recorded.
        const sql::ResultRows ids =
            db->select(QStringLiteral("SELECT MAX(id) AS id, MAX(retrieved_at) AS at FROM source"));
        sql::insertRows(*db, QList<SourceRow>{
                                 layoutSourceRow(ids.first().integer(u"id") + 1, fontRecord, ids.first().text(u"at"))});
    });
    finishContentDatabaseFile(*db);
    return result;
}

}  // namespace norvex::page_builder
