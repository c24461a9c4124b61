// Speed of the downloaded text packs on generated files of the largest catalogue sizes: a
// commentary pack of about 140 MB (6,236 verses of placeholder text) and a book pack of about
// 29 MB (one passage a verse, each linked to its verse): opening, one commentary entry, the
// passages of one verse, and the commentary's verse count (counted once a pack).
//
//   norvex_bench --benchmark_filter=TextPack
//
// The generated files key their rows (a primary key on the verses, unique indexes on the entry
// and book ids, an index on the links by verse), as a pack built for lookups by verse would;
// without them every lookup scans the file. The placeholder texts are neutral words, never real
// commentary.

#include "../tests/fixtures/texts/text_pack_builder.h"
#include "features/books/data/book_pack.h"
#include "features/tafsir/data/tafsir_text_pack.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

constexpr int kVerses = 6236;
constexpr int kVersesPerSurah = 55;  // a spread of keys, not the real division

QTemporaryDir& packDir() {
    static QTemporaryDir dir;
    return dir;
}

// Waits on the calling thread's loop, without the tests' millisecond sleeps.
template <typename T>
T await(QFuture<T> future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    future.waitForFinished();
    if constexpr (!std::is_void_v<T>) return future.result();
}

QString placeholder(qsizetype bytes) {
    const QString word = QStringLiteral("entry text ");
    QString text;
    text.reserve(bytes);
    while (text.size() < bytes) text += word;
    text.truncate(bytes);
    return text;
}

QString commentaryFile() {
    static const QString path = [] {
        const QString file = QDir(packDir().path()).filePath(QStringLiteral("tafsir.db"));
        testing::PackFileBuilder builder;
        builder.sql(QStringLiteral("CREATE TABLE pack_index (key, value)"));
        builder.sql(QStringLiteral(
            "CREATE TABLE verse (surah INTEGER, ayah INTEGER, text, footnotes, PRIMARY KEY (surah, ayah))"));
        for (const auto& [key, value] : testing::tafsirIndex())
            builder.row(QStringLiteral("INSERT INTO pack_index (key, value) VALUES (?, ?)"), {key, value});
        const QString text = placeholder(22'400);
        for (int i = 0; i < kVerses; ++i)
            builder.row(QStringLiteral("INSERT INTO verse (surah, ayah, text, footnotes) VALUES (?, ?, ?, ?)"),
                        {qint64(1 + i / kVersesPerSurah), qint64(1 + i % kVersesPerSurah), text, nullptr});
        builder.write(file);
        return file;
    }();
    return path;
}

QString bookFile() {
    static const QString path = [] {
        const QString file = QDir(packDir().path()).filePath(QStringLiteral("book.db"));
        testing::BookPackRows rows;
        const QString text = placeholder(4'600);
        rows.entries.reserve(kVerses);
        for (int i = 0; i < kVerses; ++i) {
            testing::BookEntryRow& entry = rows.entries.emplaceBack();
            entry.id = entry.seq = i + 1;
            entry.text = text;
        }
        testing::PackFileBuilder builder = testing::bookPack(rows);
        // One link a passage, to its verse (entry id, surah, ayah from, ayah to, no word bounds).
        for (int i = 0; i < kVerses; ++i) {
            const qint64 ayah = 1 + i % kVersesPerSurah;
            builder.row(QStringLiteral("INSERT INTO entry_link VALUES (?, ?, ?, ?, ?, ?)"),
                        {qint64(i + 1), qint64(1 + i / kVersesPerSurah), ayah, ayah, nullptr, nullptr});
        }
        builder.sql(QStringLiteral("CREATE UNIQUE INDEX entry_id ON entry (id)"));
        builder.sql(QStringLiteral("CREATE UNIQUE INDEX source_id ON source (id)"));
        builder.sql(QStringLiteral("CREATE INDEX entry_link_verse ON entry_link (surah, ayah_from)"));
        builder.write(file);
        return file;
    }();
    return path;
}

void TextPackCommentaryOpen(benchmark::State& state) {
    const QString file = commentaryFile();
    for (auto _ : state) {
        auto pack = await(TafsirTextPack::open(file));
        benchmark::DoNotOptimize(pack.get());
        state.PauseTiming();
        await(pack->close());
        state.ResumeTiming();
    }
}
BENCHMARK(TextPackCommentaryOpen)->Unit(benchmark::kMillisecond);

void TextPackCommentaryEntry(benchmark::State& state) {
    auto pack = await(TafsirTextPack::open(commentaryFile()));
    qint64 i = 0;
    for (auto _ : state) {
        const auto entry = await(pack->entry(1 + (i * 37 % kVerses) / kVersesPerSurah, 1 + (i * 37) % kVersesPerSurah));
        benchmark::DoNotOptimize(entry);
        ++i;
    }
    await(pack->close());
}
BENCHMARK(TextPackCommentaryEntry)->Unit(benchmark::kMillisecond);

void TextPackCommentaryVerseCount(benchmark::State& state) {
    const QString file = commentaryFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto pack = await(TafsirTextPack::open(file));
        state.ResumeTiming();
        benchmark::DoNotOptimize(await(pack->verseCount()));
        state.PauseTiming();
        await(pack->close());
        state.ResumeTiming();
    }
}
BENCHMARK(TextPackCommentaryVerseCount)->Unit(benchmark::kMillisecond);

void TextPackBookOpen(benchmark::State& state) {
    const QString file = bookFile();
    for (auto _ : state) {
        auto pack = await(BookPack::open(file));
        benchmark::DoNotOptimize(pack.get());
        state.PauseTiming();
        await(pack->close());
        state.ResumeTiming();
    }
}
BENCHMARK(TextPackBookOpen)->Unit(benchmark::kMillisecond);

void TextPackBookEntriesOfOneVerse(benchmark::State& state) {
    auto pack = await(BookPack::open(bookFile()));
    qint64 i = 0;
    for (auto _ : state) {
        BookEntriesQuery query;
        query.surah = 1 + (i * 37 % kVerses) / kVersesPerSurah;
        query.ayah = 1 + (i * 37) % kVersesPerSurah;
        query.kind = QStringLiteral("tafsir");
        const auto entries = await(pack->entriesFor(query));
        benchmark::DoNotOptimize(entries);
        ++i;
    }
    await(pack->close());
}
BENCHMARK(TextPackBookEntriesOfOneVerse)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
