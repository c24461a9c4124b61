/*
 * Turns an asset's first line into a CPU page-turn program and can run it once ahead of use. The
 * loader parses the header, then compares name and version with the two programs it can build.
 * Each way of failing ends in a null pointer, so callers must test the result before warming it or
 * making shaders.
 */
#include "features/mushaf/presentation/widgets/page_turn/fragment_program.h"

#include "core/assets/asset_bundle.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_program.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_spread_program.h"

#include <QDebug>
#include <QRegularExpression>

#include <exception>

namespace norvex {

std::optional<ProgramHeader> programHeaderOf(const QString& text) {
    static const QRegularExpression line(QStringLiteral("^//\\s*program:\\s*([a-z0-9-]+)\\s+([0-9]+)\\s*$"));
    const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    // Trimming also drops the carriage return of a CRLF file, and only this line is looked at.
    const QRegularExpressionMatch m = line.match(first);
    if (!m.hasMatch()) return std::nullopt;
    bool ok = false;
    // The pattern admits digits of any length, so a number too large for int fails here and counts
    // as no header.
    const int version = m.captured(2).toInt(&ok);
    if (!ok) return std::nullopt;
    return ProgramHeader{m.captured(1), version};
}

std::shared_ptr<const FragmentProgram> loadFragmentProgram(const AssetBundle& assets, const QString& key) {
    try {
        if (!assets.exists(key)) return nullptr;
        const std::optional<ProgramHeader> header = programHeaderOf(assets.loadString(key, false));
        if (!header) {
            qDebug().noquote() << "PageTurnEffect: " + key + " names no program";
            return nullptr;
        }
        // Versions must match exactly: a newer or older number under a known name is refused too.
        const auto is = [&header](const char* name, int version) {
            return header->name == QLatin1String(name) && header->version == version;
        };
        if (is(PageCurlProgram::kName, PageCurlProgram::kVersion)) return std::make_shared<PageCurlProgram>();
        if (is(PageCurlSpreadProgram::kName, PageCurlSpreadProgram::kVersion))
            return std::make_shared<PageCurlSpreadProgram>();
        qDebug().noquote()
            << QStringLiteral("PageTurnEffect: no program %1 %2 (%3)").arg(header->name).arg(header->version).arg(key);
    } catch (const std::exception& e) {
        qDebug().noquote() << "PageTurnEffect: " + key + " not loaded (" + QString::fromUtf8(e.what()) + ")";
    }
    return nullptr;
}

void warmShader(const FragmentProgram& program) {
    try {
        QImage white(1, 1, QImage::Format_ARGB32_Premultiplied);
        white.fill(Qt::white);
        std::unique_ptr<FragmentShader> shader = program.makeShader();
        for (int i = 0; i < 4; ++i)
            if (!shader->setImageSampler(i, white)) break;
        // The page-curl shader reads floats 0 and 1 as the page's width and height and throws
        // unless both are positive, which would end the warm-up before any pixel is worked out.
        shader->setFloat(0, 1);
        shader->setFloat(1, 1);
        QImage target(1, 1, QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        shader->fill(painter, QRectF(0, 0, 1, 1));
    } catch (...) {
        // A warm-up that fails changes nothing: the first turn pays the cost instead.
    }
}

}  // namespace norvex
