// Speed of the reflection journal over 2,000 notes of 300 characters: the list's first layout
// (cards made only for the rows in view), a search of the journal's watched query, and the
// reflection sheet's list of one verse's notes.
//
//   norvex_bench --benchmark_filter=Journal

#include "bench_window.h"
#include "core/db/user/user_database.h"
#include "features/khatma/data/plan_repositories.h"
#include "features/khatma/presentation/journal/note_card.h"
#include "features/khatma/presentation/journal/note_list.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace norvex {
namespace {

constexpr int kJournalNotes = 2000;
constexpr int kJournalNoteLength = 300;

template <typename T>
T drainJournal(QFuture<T> future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return future.result();
}

// A note's body of plain words, `n` in it so that searches find a tenth of the notes.
QString journalNoteBody(int n) {
    QString body = QStringLiteral("mark%1 ").arg(n % 10);
    while (body.size() < kJournalNoteLength) body += QStringLiteral("words of a reader's note ");
    body.truncate(kJournalNoteLength);
    return body;
}

// The notes on 2,000 verses: surahs 2 to 21, a hundred verses each at most as they exist, every
// tenth one on 2:255.
struct JournalBase {
    QTemporaryDir dir;
    std::shared_ptr<UserDatabase> db = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    ActivityRepository repository{*db};
    QList<ReflectionRow> rows;

    JournalBase() {
        for (int i = 0; i < kJournalNotes; ++i) {
            const bool onTheVerse = i % 10 == 0;
            rows.append(drainJournal(repository.addReflection(onTheVerse ? 2 : 2 + i % 20, onTheVerse ? 255 : 1 + i % 7,
                                                              journalNoteBody(i))));
        }
        std::reverse(rows.begin(), rows.end());  // newest first, as the journal lists them
    }
    ~JournalBase() { db->close().waitForFinished(); }

    // From starting the watch to its first rows.
    template <typename Watch>
    int firstRows(Watch start) {
        QObject context;
        int count = -1;
        auto watch = start(&context, [&](const QList<ReflectionRow>& found) { count = int(found.size()); });
        while (count < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        return count;
    }
};

JournalBase& journalBase() {
    static JournalBase* base = new JournalBase;
    return *base;
}

void JournalListFirstLayout(benchmark::State& state) {
    JournalBase& base = journalBase();
    const auto window = benchWindow();
    for (auto _ : state) {
        auto* list = new NoteList(
            [](const ReflectionRow& note, QWidget* parent) -> QWidget* {
                return new NoteCard(note, QStringLiteral("سورة البقرة | آية ٢٥٥"), QStringLiteral("٢٩ ديسمبر ٢٠٢٦"), {},
                                    parent);
            },
            window.get());
        list->resize(760, window->height());
        list->setNotes(base.rows);
        list->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(list->builtCards().size());
        state.PauseTiming();
        delete list;
        state.ResumeTiming();
    }
}
BENCHMARK(JournalListFirstLayout)->Unit(benchmark::kMillisecond);

void JournalSearch(benchmark::State& state) {
    JournalBase& base = journalBase();
    int query = 0;
    for (auto _ : state) {
        const QString text = QStringLiteral("mark%1").arg(query++ % 10);
        benchmark::DoNotOptimize(base.firstRows(
            [&](QObject* context, auto onRows) { return base.repository.watchReflections(text, context, onRows); }));
    }
}
BENCHMARK(JournalSearch)->Unit(benchmark::kMillisecond);

void JournalSheetVerseNotes(benchmark::State& state) {
    JournalBase& base = journalBase();
    for (auto _ : state)
        benchmark::DoNotOptimize(base.firstRows([&](QObject* context, auto onRows) {
            return base.repository.watchReflectionsOn(2, 255, context, onRows);
        }));
}
BENCHMARK(JournalSheetVerseNotes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
