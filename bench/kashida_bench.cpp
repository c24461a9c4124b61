// Speed of the commentary card's kashida layout: the stretching of a paragraph at a width (one
// layout of the tatweel, one of the paragraph, one per line but the last) and the layout of the
// stretched text at that width, as the card does on every layout. Over real Urdu text of the
// content database the build makes (or NORVEX_CONTENT_DB): a 3,000-character paragraph of
// consecutive verses of Al-Baqara at 600 and 900, and the longest verse, 2:282, at 600.
//
//   norvex_bench --benchmark_filter=Kashida

#include "bench_content.h"
#include "core/assets/asset_bundle.h"
#include "core/db/content/content_queries.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/fonts/font_families.h"
#include "core/ui/theme.h"
#include "features/tafsir/presentation/kashida_text.h"

#include <QApplication>
#include <QTextLayout>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

constexpr qint64 kUrduTranslation = 11;

// The Urdu texts of Al-Baqara by verse, read once.
const QMap<qint64, QString>* baqaraUrdu() {
    static const QMap<qint64, QString>* texts = []() -> const QMap<qint64, QString>* {
        if (!QFileInfo::exists(benchContentDatabasePath())) return nullptr;
        auto db = ContentDatabase::forFile(benchContentDatabasePath());
        auto* loaded = new QMap<qint64, QString>;
        for (const CommentaryRow& row : content::surahCommentaries(*db, 2, {kUrduTranslation}).result())
            loaded->insert(row.ayah, row.body);
        db->close().waitForFinished();
        return loaded;
    }();
    return texts;
}

void kashidaLayout(benchmark::State& state, const QString& text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    static const bool fonts = [] {
        registerBundledFonts(AssetBundle::forApplication());
        return true;
    }();
    (void)fonts;
    const double width = double(state.range(0));
    const QFont font = runFont(RunFormat{.families = {QString(fontfamily::mushafNaskh)}, .size = 19}, Theme{}, 1.0);
    const TextLayoutMeasure measure(font);
    qint64 lines = 0;
    for (auto _ : state) {
        const QString stretched = kashida::justifyParagraph(text, measure, width);
        QTextLayout layout(stretched, font);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        option.setAlignment(Qt::AlignJustify);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
        layout.endLayout();
        lines = layout.lineCount();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["characters"] = double(text.size());
    state.counters["lines"] = double(lines);
}

void KashidaParagraph3000(benchmark::State& state) {
    const QMap<qint64, QString>* texts = baqaraUrdu();
    if (!texts || texts->isEmpty()) return state.SkipWithError("no content database");
    QString paragraph;
    for (const QString& verse : *texts) {
        if (paragraph.size() >= 3000) break;
        paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + verse;
    }
    kashidaLayout(state, paragraph.left(3000));
}
BENCHMARK(KashidaParagraph3000)->Arg(600)->Arg(900)->Unit(benchmark::kMillisecond);

void KashidaLongestVerse(benchmark::State& state) {
    const QMap<qint64, QString>* texts = baqaraUrdu();
    if (!texts || !texts->contains(282)) return state.SkipWithError("no content database");
    kashidaLayout(state, texts->value(282));
}
BENCHMARK(KashidaLongestVerse)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
