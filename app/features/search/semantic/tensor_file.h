#pragma once

// The container of the meaning-search pack's numbers: a 12-byte preamble ("NVE5", version,
// header length L, all little-endian), a JSON header naming every tensor with its offset, dtype
// and shape, padding to a multiple of 16, then the raw little-endian elements.

#include "core/json/json.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

class QFile;

namespace norvex {

enum class TensorDtype { f32, i8 };

// One entry of the header's "tensors", checked when the file is read: offset and shape entries
// are non-negative integers and the sizes below fit in 64 bits.
struct TensorInfo {
    qint64 offset = 0;  // from the start of the data region
    TensorDtype dtype = TensorDtype::f32;
    std::vector<qint64> shape;
    qint64 elementCount = 1;  // product of the shape; 1 for an empty shape
    qint64 byteSize = 0;
    bool operator==(const TensorInfo&) const = default;
};

class TensorFile {
public:
    // The whole file already in memory; the block is the bytes themselves (base 0, no handle).
    static TensorFile fromBytes(QByteArray bytes);
    // Reads the preamble and the header, then only the span from the smallest offset to the
    // largest end of the tensors not named in `skip`, and keeps the file open for row reads.
    static TensorFile open(const QString& path, const std::set<std::string>& skip = {});

    TensorFile(TensorFile&&) noexcept;
    TensorFile& operator=(TensorFile&&) noexcept;
    ~TensorFile();

    const Json& header() const { return header_; }
    bool contains(const std::string& name) const { return tensors_.count(name) != 0; }
    const TensorInfo& info(const std::string& name) const;
    const std::vector<qint64>& shape(const std::string& name) const { return info(name).shape; }
    // Views over the loaded block. Only a 32-bit tensor that is not 4-byte aligned in memory is
    // copied (once; the copy lives as long as this object).
    std::span<const float> float32View(const std::string& name) const;
    std::span<const std::int8_t> int8View(const std::string& name) const;

    // File position of the data region (12 + L rounded up to a multiple of 16).
    qint64 dataStart() const { return dataStart_; }
    // File position of the loaded block's first byte.
    qint64 base() const { return base_; }
    qint64 blockSize() const { return block_.size(); }
    bool hasHandle() const { return handle_ != nullptr; }

    // Copies `size` bytes at file position `position`: through the handle when the file was
    // opened from a path, else from the block. A read that would end past the file (or the
    // block) fails with "Truncated file".
    void readAt(qint64 position, char* target, qint64 size) const;

private:
    TensorFile() = default;
    void parsePreambleAndHeader(const QByteArray& bytes);
    std::span<const char> tensorBytes(const std::string& name, TensorDtype dtype) const;

    Json header_;
    std::map<std::string, TensorInfo> tensors_;
    QByteArray block_;
    qint64 base_ = 0;
    qint64 dataStart_ = 0;
    std::unique_ptr<QFile> handle_;
    qint64 fileSize_ = 0;
    mutable std::map<std::string, std::vector<float>> alignedCopies_;
};

}  // namespace norvex
