/*
 * Wraps liblzma's one-call encoder and its streaming decoder, turning failing return codes into
 * exceptions.
 */
#include "page_builder/xz_codec.h"

#include "core/errors/errors.h"

#include <lzma.h>

namespace norvex::page_builder {

QByteArray xzCompress(const QByteArray& data) {
    lzma_options_lzma options;
    // This call returns true on failure, unlike the functions that return an lzma_ret.
    if (lzma_lzma_preset(&options, 9 | LZMA_PRESET_EXTREME)) throw StateError(QStringLiteral("xz: no preset 9e"));
    // A page is far smaller than the preset's dictionary; a small one keeps memory low when
    // several pages are compressed at once and changes nothing in the output's size.
    options.dict_size = 1u << 20;
    // The unknown id ends the filter chain.
    lzma_filter filters[] = {{LZMA_FILTER_LZMA2, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    // The bound covers the worst case, so the output needs no growing and is trimmed afterwards.
    QByteArray out(qsizetype(lzma_stream_buffer_bound(size_t(data.size()))), Qt::Uninitialized);
    size_t written = 0;
    const lzma_ret ret = lzma_stream_buffer_encode(
        filters, LZMA_CHECK_CRC64, nullptr, reinterpret_cast<const uint8_t*>(data.constData()), size_t(data.size()),
        reinterpret_cast<uint8_t*>(out.data()), &written, size_t(out.size()));
    if (ret != LZMA_OK) throw StateError(QStringLiteral("xz: compression failed (%1)").arg(int(ret)));
    out.resize(qsizetype(written));
    return out;
}

QByteArray xzDecompress(const QByteArray& data) {
    lzma_stream stream = LZMA_STREAM_INIT;
    // UINT64_MAX sets no memory limit.
    if (lzma_stream_decoder(&stream, UINT64_MAX, 0) != LZMA_OK) throw StateError(QStringLiteral("xz: no decoder"));
    QByteArray out;
    char buffer[65536];
    stream.next_in = reinterpret_cast<const uint8_t*>(data.constData());
    stream.avail_in = size_t(data.size());
    lzma_ret ret = LZMA_OK;
    while (ret == LZMA_OK) {
        stream.next_out = reinterpret_cast<uint8_t*>(buffer);
        stream.avail_out = sizeof buffer;
        // All the input is present from the start, hence LZMA_FINISH. A truncated stream ends the
        // loop with an error code once no progress is possible.
        ret = lzma_code(&stream, LZMA_FINISH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    // Must come before the throw, or the decoder's memory would leak.
    lzma_end(&stream);
    if (ret != LZMA_STREAM_END) throw FormatError(QStringLiteral("not a complete xz stream (%1)").arg(int(ret)));
    return out;
}

}  // namespace norvex::page_builder
