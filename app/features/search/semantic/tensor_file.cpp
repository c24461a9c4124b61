/*
 * Reads a container of named numeric arrays and hands out typed views of them. Both ways in, a
 * byte array or a path, go through the same header parser, which checks the arithmetic of the
 * entries and fixes where the data region starts. A view turns an entry's offset into a position
 * in the one loaded block, so dataStart_, base_ and block_ have to agree and are set while the
 * object is built. Opening from a path may load only part of the data; bytes outside that part are
 * reached with readAt, through the handle that was kept.
 */
#include "features/search/semantic/tensor_file.h"

#include "features/search/semantic/semantic_errors.h"

#include <QFile>

#include <bit>
#include <cstring>
#include <limits>

namespace norvex {

// With another byte order the casts in float32View would read each float's bytes reversed, so the
// build stops instead.
static_assert(std::endian::native == std::endian::little,
              "tensor views hand out the file's little-endian elements as they are");

namespace {

constexpr qint64 kPreambleSize = 12;
// The header is a small JSON document; a length beyond this is a damaged or hostile file and is
// refused before anything of that size is allocated.
constexpr quint32 kMaxHeaderLength = 64u * 1024u * 1024u;

// Built from single bytes, so p needs no alignment: 01 02 00 00 gives 1 + 2 * 256 = 513. Going
// through unsigned char keeps bytes above 127 from turning negative before the shifts.
quint32 readUint32Le(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

[[noreturn]] void truncated() {
    throw SemanticFormatError(QStringLiteral("Truncated file"));
}

// Checks magic and version and returns L.
quint32 checkPreamble(const char* data, qint64 size) {
    // The size is tested first, so the comparison and the two reads at 4 and 8 stay inside the 12
    // bytes.
    if (size < kPreambleSize || std::memcmp(data, "NVE5", 4) != 0)
        throw SemanticFormatError(QStringLiteral("Not a Norvex tensor file"));
    const quint32 version = readUint32Le(data + 4);
    if (version != 1) throw SemanticFormatError(QStringLiteral("Unknown version %1").arg(version));
    return readUint32Le(data + 8);
}

// True means the exact sum does not fit; out then holds a wrapped value that must not be used.
bool addOverflows(qint64 a, qint64 b, qint64* out) {
    return __builtin_add_overflow(a, b, out);
}
bool mulOverflows(qint64 a, qint64 b, qint64* out) {
    return __builtin_mul_overflow(a, b, out);
}

// A count written in the raw JSON as a non-negative integer (12.0 and -1 are refused).
bool readCount(const Json& value, qint64* out) {
    if (!isInteger(value)) return false;
    const qint64 v = value.get<qint64>();
    if (v < 0) return false;
    *out = v;
    return true;
}

// Returns a complete entry or throws. Shape [2, 3] of f32 at offset 16 gives 6 elements, 24 bytes
// and an end of 40. Whether that end lies inside the file is not decided here but when the bytes
// are loaded or viewed.
TensorInfo decodeEntry(const std::string& name, const Json& entry, qint64 dataStart) {
    const auto invalid = [&] {
        return SemanticFormatError(QStringLiteral("Invalid tensor entry %1").arg(QString::fromStdString(name)));
    };
    if (!entry.is_object()) throw invalid();
    TensorInfo info;
    const auto offset = entry.find("offset");
    if (offset == entry.end() || !readCount(*offset, &info.offset)) throw invalid();
    const auto dtype = entry.find("dtype");
    if (dtype == entry.end() || !dtype->is_string()) throw invalid();
    const auto& dtypeText = dtype->get_ref<const std::string&>();
    qint64 elementSize = 0;
    if (dtypeText == "f32") {
        info.dtype = TensorDtype::f32;
        elementSize = 4;
    } else if (dtypeText == "i8") {
        info.dtype = TensorDtype::i8;
        elementSize = 1;
    } else {
        throw invalid();
    }
    const auto shape = entry.find("shape");
    if (shape == entry.end() || !shape->is_array()) throw invalid();
    info.elementCount = 1;
    for (const Json& dim : *shape) {
        qint64 n = 0;
        // A dimension of 0 is accepted and makes the tensor empty, while an empty shape leaves the
        // count at 1.
        if (!readCount(dim, &n) || mulOverflows(info.elementCount, n, &info.elementCount)) throw invalid();
        info.shape.push_back(n);
    }
    qint64 end = 0;
    qint64 fileEnd = 0;
    // Each step uses the result of the one before: byte size, end within the data region, end
    // within the file. open and tensorBytes later add these numbers without checking again.
    if (mulOverflows(info.elementCount, elementSize, &info.byteSize) ||
        addOverflows(info.offset, info.byteSize, &end) || addOverflows(dataStart, end, &fileEnd))
        throw invalid();
    return info;
}

}  // namespace

// The moves and the destructor are defined here because the header only declares QFile, and
// unique_ptr needs the complete type to delete it.
TensorFile::TensorFile(TensorFile&&) noexcept = default;
TensorFile& TensorFile::operator=(TensorFile&&) noexcept = default;
TensorFile::~TensorFile() = default;

// Needs the preamble and the whole header at the front of bytes; whatever follows is ignored. That
// lets fromBytes pass a full file and open pass only its head.
void TensorFile::parsePreambleAndHeader(const QByteArray& bytes) {
    const quint32 length = checkPreamble(bytes.constData(), bytes.size());
    if (length > kMaxHeaderLength || kPreambleSize + qint64(length) > bytes.size()) truncated();
    const QByteArray text = bytes.mid(kPreambleSize, qsizetype(length));
    try {
        header_ = Json::parse(text.constBegin(), text.constEnd());
    } catch (const Json::exception&) {
        throw SemanticFormatError(QStringLiteral("Invalid header"));
    }
    if (!header_.is_object()) throw SemanticFormatError(QStringLiteral("Invalid header"));
    const qint64 end = kPreambleSize + qint64(length);
    // With L = 101 the end is 113, 113 % 16 is 1, and 15 more give 128. The outer % 16 matters
    // when the end is already a multiple: L = 100 ends at 112 and must gain 0, not 16.
    dataStart_ = end + (16 - end % 16) % 16;

    tensors_.clear();
    const auto tensors = header_.find("tensors");
    // A header without "tensors" is valid and leaves a file with no entries.
    if (tensors == header_.end()) return;
    if (!tensors->is_object()) throw SemanticFormatError(QStringLiteral("Invalid header"));
    for (const auto& [name, entry] : tensors->items()) tensors_[name] = decodeEntry(name, entry, dataStart_);
}

TensorFile TensorFile::fromBytes(QByteArray bytes) {
    TensorFile file;
    file.parsePreambleAndHeader(bytes);
    // The size is taken before the move, which may leave bytes empty.
    file.fileSize_ = bytes.size();
    file.block_ = std::move(bytes);
    file.base_ = 0;
    return file;
}

TensorFile TensorFile::open(const QString& path, const std::set<std::string>& skip) {
    TensorFile file;
    auto handle = std::make_unique<QFile>(path);
    if (!handle->open(QIODevice::ReadOnly))
        throw SemanticFileError(QStringLiteral("Cannot open %1: %2").arg(path, handle->errorString()));
    file.fileSize_ = handle->size();

    const QByteArray preamble = handle->read(kPreambleSize);
    if (preamble.size() < kPreambleSize) truncated();
    const quint32 length = checkPreamble(preamble.constData(), preamble.size());
    // Tested here against the size of the file, before the header is read into memory; the parser
    // can only compare with the bytes it is given.
    if (length > kMaxHeaderLength || kPreambleSize + qint64(length) > file.fileSize_) truncated();
    if (!handle->seek(0)) throw SemanticFileError(QStringLiteral("Cannot read %1").arg(path));
    const QByteArray head = handle->read(kPreambleSize + qint64(length));
    if (head.size() < kPreambleSize + qint64(length)) truncated();
    file.parsePreambleAndHeader(head);

    qint64 smallest = std::numeric_limits<qint64>::max();
    qint64 largestEnd = 0;
    bool any = false;
    // Finds one span covering every wanted tensor. With tensors at 0 to 100, 100 to 300 and 300 to
    // 340 and the first one skipped, it runs from 100 to 340, so 240 bytes are read. A skipped
    // tensor lying between two wanted ones is loaded with them.
    for (const auto& [name, info] : file.tensors_) {
        if (skip.count(name)) continue;
        any = true;
        smallest = std::min(smallest, info.offset);
        largestEnd = std::max(largestEnd, info.offset + info.byteSize);
    }
    // With nothing wanted, smallest would still be the largest qint64 and the sum for base_ would
    // overflow.
    if (!any) smallest = largestEnd = 0;
    file.base_ = file.dataStart_ + smallest;
    const qint64 span = largestEnd - smallest;
    // Sizes come from the header: compare with the file before allocating or reading.
    if (span > 0) {
        if (file.dataStart_ + largestEnd > file.fileSize_) truncated();
        if (!handle->seek(file.base_)) throw SemanticFileError(QStringLiteral("Cannot read %1").arg(path));
        file.block_ = handle->read(span);
        if (file.block_.size() < span) truncated();
    }
    file.handle_ = std::move(handle);
    return file;
}

const TensorInfo& TensorFile::info(const std::string& name) const {
    const auto it = tensors_.find(name);
    if (it == tensors_.end())
        throw SemanticFormatError(QStringLiteral("Missing tensor %1").arg(QString::fromStdString(name)));
    return it->second;
}

std::span<const char> TensorFile::tensorBytes(const std::string& name, TensorDtype dtype) const {
    const TensorInfo& entry = info(name);
    if (entry.dtype != dtype)
        throw SemanticFormatError(QString::fromStdString(name) + (dtype == TensorDtype::f32
                                                                      ? QStringLiteral(" is not f32")
                                                                      : QStringLiteral(" is not i8")));
    // Overflow of these sums was ruled out when the header was read.
    const qint64 position = dataStart_ + entry.offset - base_;
    // Position is negative for a tensor that lies before the loaded span, as a skipped one can.
    // The size is compared with the room left rather than added to position, so the test itself
    // cannot overflow.
    if (position < 0 || position > block_.size() || entry.byteSize > block_.size() - position)
        throw SemanticRangeError(QStringLiteral("%1 lies outside the loaded bytes").arg(QString::fromStdString(name)));
    return {block_.constData() + position, std::size_t(entry.byteSize)};
}

std::span<const float> TensorFile::float32View(const std::string& name) const {
    const std::span<const char> bytes = tensorBytes(name, TensorDtype::f32);
    const std::size_t count = bytes.size() / sizeof(float);
    if (count == 0) return {};
    // Alignment is judged on the address in memory, because an offset divisible by 4 does not
    // settle where the block itself begins.
    if (reinterpret_cast<std::uintptr_t>(bytes.data()) % alignof(float) == 0)
        return {reinterpret_cast<const float*>(bytes.data()), count};
    auto it = alignedCopies_.find(name);
    if (it == alignedCopies_.end()) {
        std::vector<float> copy(count);
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        // Map nodes stay in place when others are added, so spans returned earlier for other names
        // remain valid.
        it = alignedCopies_.emplace(name, std::move(copy)).first;
    }
    return {it->second.data(), it->second.size()};
}

std::span<const std::int8_t> TensorFile::int8View(const std::string& name) const {
    const std::span<const char> bytes = tensorBytes(name, TensorDtype::i8);
    return {reinterpret_cast<const std::int8_t*>(bytes.data()), bytes.size()};
}

void TensorFile::readAt(qint64 position, char* target, qint64 size) const {
    // Comparing size with what is left after position avoids a sum that could overflow. A read of
    // 0 bytes exactly at the end of the file passes.
    if (position < 0 || size < 0 || position > fileSize_ || size > fileSize_ - position) truncated();
    if (size == 0) return;
    if (handle_) {
        if (!handle_->seek(position))
            throw SemanticFileError(QStringLiteral("Cannot read %1").arg(handle_->fileName()));
        if (handle_->read(target, size) != size) truncated();
        return;
    }
    // Without a handle the block came from fromBytes, where base_ is 0 and file positions equal
    // block positions.
    const qint64 inBlock = position - base_;
    if (inBlock < 0 || inBlock > block_.size() || size > block_.size() - inBlock) truncated();
    std::memcpy(target, block_.constData() + inBlock, std::size_t(size));
}

}  // namespace norvex
