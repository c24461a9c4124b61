#include "features/mushaf/data/pages/compiled_svg.h"

#include "features/mushaf/data/pages/svg_compiler.h"

#include "core/async/background_pool.h"

#include <QThreadPool>

namespace norvex {

QString CompiledSvg::toString() const {
    return QStringLiteral("CompiledSvg(") + key_ + QLatin1Char(')');
}

QFuture<QByteArray> CompiledSvg::bytes() const {
    return SvgCompiler::compile(svgText_, key_);
}

QFuture<LoadedSvgPicture> loadCompiledSvg(const QString& svgText, const QString& key) {
    const CompiledSvg source(svgText, key);
    // The compile's future is this load's own (a compile made ahead serves one load), so its
    // single continuation is ours. The bytes arrive shared, not copied; only QPicture copies
    // them into its own buffer. The decoding builds every outline of the page, so it runs in a
    // worker rather than where the compile's result arrives, the UI thread.
    return source.bytes().then(backgroundPool(), [](const QByteArray& compiled) {
        takeBackgroundPriority();
        return loadSvgPicture(compiled);
    });
}

}  // namespace norvex
