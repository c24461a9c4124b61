// Speed of the query tokenizer on the worst vocabulary it can meet: one piece of 3,000 code
// points beside the one-letter pieces, and queries of one word of 500 to 2,000 code points
// that run along that piece (every start walks as far down the trie as it can).
//
//   norvex_bench --benchmark_filter=SentencePiece

#include "features/search/semantic/sentence_piece.h"

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

const SentencePiece& longPieceVocabulary() {
    static const SentencePiece sp = SentencePiece::parse(QStringLiteral("3\n0\t<s>\n0\t<pad>\n0\t</s>\n0\t<unk>\n"
                                                                        "-1\t\u2581\n-1\ta\n-0.5\t\u2581") +
                                                         QString(3000, u'a') + QStringLiteral("\n"));
    return sp;
}

void SentencePieceLongPiece(benchmark::State& state) {
    const SentencePiece& sp = longPieceVocabulary();
    const QString query(qsizetype(state.range(0)), u'a');
    for (auto _ : state) benchmark::DoNotOptimize(sp.encode(query));
}
BENCHMARK(SentencePieceLongPiece)->Arg(500)->Arg(1000)->Arg(2000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
