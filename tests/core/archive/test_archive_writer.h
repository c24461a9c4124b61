#pragma once

// Writes the archives the tests and benchmarks feed to the readers: zip files whose entries are
// given name by name (hostile names included, exactly as given), and xz or gzip streams.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <archive.h>
#include <archive_entry.h>

#include <stdexcept>

namespace norvex::testing {

struct ZipEntry {
    enum Kind { file, folder, symlink };
    ZipEntry(QString entryName, QByteArray content = {}, Kind entryKind = file, QString target = {})
        : name(std::move(entryName)), bytes(std::move(content)), kind(entryKind), linkTarget(std::move(target)) {}

    QString name;
    QByteArray bytes;
    Kind kind = file;
    QString linkTarget;
};

// Entries are stored as they are, or deflated with `deflate` (to make small archives of huge
// entries).
inline void writeZip(const QString& path, const QList<ZipEntry>& entries, bool deflate = false) {
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    archive_write_set_options(writer, deflate ? "zip:compression=deflate" : "zip:compression=store");
    if (archive_write_open_filename(writer, QFile::encodeName(path).constData()) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer));
    for (const ZipEntry& item : entries) {
        archive_entry* entry = archive_entry_new();
        const QByteArray name = item.name.toUtf8();
        archive_entry_set_pathname_utf8(entry, name.constData());
        archive_entry_set_mtime(entry, 1700000000, 0);
        if (item.kind == ZipEntry::folder) {
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
        } else if (item.kind == ZipEntry::symlink) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink(entry, item.linkTarget.toUtf8().constData());
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, item.bytes.size());
        }
        archive_write_header(writer, entry);
        if (item.kind == ZipEntry::file && !item.bytes.isEmpty())
            archive_write_data(writer, item.bytes.constData(), static_cast<size_t>(item.bytes.size()));
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

namespace detail {
inline la_ssize_t appendToArray(archive*, void* array, const void* data, size_t size) {
    static_cast<QByteArray*>(array)->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    return static_cast<la_ssize_t>(size);
}
}  // namespace detail

// One stream compressed with xz (or gzip when `gzip` is set), at a fast preset.
inline QByteArray compressStream(const QByteArray& bytes, bool gzip = false) {
    QByteArray out;
    archive* writer = archive_write_new();
    archive_write_set_format_raw(writer);
    if (gzip)
        archive_write_add_filter_gzip(writer);
    else
        archive_write_add_filter_xz(writer);
    archive_write_set_filter_option(writer, nullptr, "compression-level", "1");
    archive_write_set_bytes_in_last_block(writer, 1);
    archive_write_open(writer, &out, nullptr, detail::appendToArray, nullptr);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_size(entry, bytes.size());
    archive_write_header(writer, entry);
    if (!bytes.isEmpty()) archive_write_data(writer, bytes.constData(), static_cast<size_t>(bytes.size()));
    archive_entry_free(entry);
    archive_write_close(writer);
    archive_write_free(writer);
    return out;
}

}  // namespace norvex::testing
