#pragma once

// The sentences that tell a reader why a download failed, and the one place where the failures
// of the network and of the disk become them. No sentence names a host, a path or a library
// message: those go to the log.

#include "core/downloads/download_task.h"
#include "core/errors/errors.h"
#include "core/net/http_client.h"
#include "core/util/disk_space.h"
#include "l10n/bilingual_text.h"

#include <QFileDevice>
#include <QFileInfo>

#include <exception>

namespace norvex {

namespace download_failure_texts {

// The server cannot be reached: no network, a name that resolves nowhere, a server that never
// answers or a connection that broke off.
inline constexpr BilingualText connection{
    .ar = u"لا اتصال بخادم التنزيل. تحقّق من الشبكة ثم حاول مرة أخرى.",
    .en = u"No connection to the download server. Check the network and try again."};
// A full disk while the download or its installation is written; what arrived is kept for
// another try.
inline constexpr BilingualText diskFull{
    .ar = u"لا توجد مساحة فارغة كافية على القرص لتثبيت الحزمة. حرِّر بعض المساحة ثم حاول مرة أخرى.",
    .en = u"There is not enough free space on the disk to install the pack. Free up some space and try again."};
// Any other failure to write the download (a folder that cannot be made, no permission).
inline constexpr BilingualText notSaved{.ar = u"تعذّر حفظ التنزيل على هذا الجهاز. يُرجى المحاولة مرة أخرى.",
                                        .en = u"The download could not be saved on this computer. Please try again."};
inline constexpr BilingualText notFound{.ar = u"الملف غير موجود على خادم التنزيل.",
                                        .en = u"The file is not on the download server."};
inline constexpr BilingualText server{.ar = u"لم يُجب خادم التنزيل كما ينبغي. حاول مرة أخرى لاحقًا.",
                                      .en = u"The download server did not answer as it should. Try again later."};
inline constexpr BilingualText damaged{.ar = u"التنزيل تالف. يُرجى المحاولة مرة أخرى.",
                                       .en = u"The download is damaged. Please try again."};
// A failure of no known kind (a record stored before kinds were kept).
inline constexpr BilingualText unknown{.ar = u"تعذّر إكمال التنزيل. يُرجى المحاولة مرة أخرى.",
                                       .en = u"The download could not be completed. Please try again."};

}  // namespace download_failure_texts

// A failure of a download whose kind is known where it is raised.
class DownloadError : public NorvexError {
public:
    explicit DownloadError(const QString& message, DownloadFailureKind kind = DownloadFailureKind::unknown)
        : NorvexError(message), kind_(kind) {}
    DownloadFailureKind kind() const { return kind_; }

private:
    DownloadFailureKind kind_;
};

// The sentence of a kind of failure.
inline const BilingualText& downloadFailureText(DownloadFailureKind kind) {
    switch (kind) {
        case DownloadFailureKind::connection:
            return download_failure_texts::connection;
        case DownloadFailureKind::diskFull:
            return download_failure_texts::diskFull;
        case DownloadFailureKind::notSaved:
            return download_failure_texts::notSaved;
        case DownloadFailureKind::notFound:
            return download_failure_texts::notFound;
        case DownloadFailureKind::server:
            return download_failure_texts::server;
        case DownloadFailureKind::damaged:
            return download_failure_texts::damaged;
        case DownloadFailureKind::unknown:
            break;
    }
    return download_failure_texts::unknown;
}

// The kind of a task that ended in `status` with `failure`: without a failure a task that was
// not found says so, any other reads as `unknown`.
inline DownloadFailureKind downloadFailureKindOf(TaskStatus status, const std::optional<DownloadFailure>& failure) {
    if (failure) return failure->kind;
    return status == TaskStatus::notFound ? DownloadFailureKind::notFound : DownloadFailureKind::unknown;
}

// A download's file that could not be opened, written or flushed (errno read right after the
// failing call, `needed` the bytes being written): a full disk or another cause.
inline DownloadFailure writeFailureOf(const QFileDevice& file, int savedErrno, qint64 needed) {
    const bool full = writeFailedForSpace(savedErrno, file.error(), QFileInfo(file.fileName()).absolutePath(), needed);
    return DownloadFailure{QStringLiteral("Cannot write ") + file.fileName() + QStringLiteral(": ") +
                               (full ? QStringLiteral("the disk is full") : file.errorString()),
                           -1, full ? DownloadFailureKind::diskFull : DownloadFailureKind::notSaved};
}

// The kind of a failure of the network before or during an answer.
inline DownloadFailureKind downloadFailureKindOf(HttpFailureKind kind) {
    switch (kind) {
        case HttpFailureKind::connectionRefused:
        case HttpFailureKind::hostNotFound:
        case HttpFailureKind::tls:
        case HttpFailureKind::timeout:
        case HttpFailureKind::brokenResponse:
            return DownloadFailureKind::connection;
        case HttpFailureKind::canceled:
        case HttpFailureKind::invalidRequest:
            break;
    }
    return DownloadFailureKind::unknown;
}

// The kind of a thrown failure: a DownloadError's own, a network failure's, a full disk's;
// anything else is `unknown`.
inline DownloadFailureKind downloadFailureKindOf(const std::exception_ptr& error) {
    if (!error) return DownloadFailureKind::unknown;
    try {
        std::rethrow_exception(error);
    } catch (const DownloadError& e) {
        return e.kind();
    } catch (const HttpError& e) {
        return downloadFailureKindOf(e.kind());
    } catch (const DiskFullError&) {
        return DownloadFailureKind::diskFull;
    } catch (...) {
    }
    return DownloadFailureKind::unknown;
}

}  // namespace norvex
