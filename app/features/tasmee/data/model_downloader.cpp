/*
 * Fetches a model's manifest and then its files, one after another, into the model's folder.
 * `download` returns early when the store already has the model; otherwise it walks the file list,
 * and `downloadFile` brings each file into a ".part" beside its target, verifies it and renames
 * it. A FileTransfer does the HTTP work for one part, resuming from the bytes already on disk. The
 * model is marked installed only after the walk, and the name without ".part" is given only to
 * verified files, which later runs rely on.
 */
#include "features/tasmee/data/model_downloader.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/async/when_finished.h"
#include "features/tasmee/data/reply_stream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QRegularExpression>

#include <cerrno>
#include <filesystem>
#include <optional>

namespace norvex {

namespace {

// The first request plus one restart from zero.
constexpr int kAttemptsPerFile = 2;

QString statusMessage(int status, const QString& what) {
    return QStringLiteral("HTTP %1 for %2").arg(status).arg(what);
}

// 404 and 410 both mean that the file is not there; other statuses count as trouble on the server.
ModelDownloadException statusFailure(int status, const QString& what) {
    return ModelDownloadException(statusMessage(status, what), status == 404 || status == 410
                                                                   ? DownloadFailureKind::notFound
                                                                   : DownloadFailureKind::server);
}

// A ".part" file that could not be opened, written or flushed; errno read right after the call.
ModelDownloadException writeFailure(const QFile& out, int savedErrno, qint64 needed) {
    const DownloadFailure failure = writeFailureOf(out, savedErrno, needed);
    return ModelDownloadException(failure.description, failure.kind);
}

// The number of a "bytes N-..." content range, or -1.
qint64 rangeStart(const QByteArray& header) {
    static const QRegularExpression pattern(QStringLiteral("^bytes (\\d+)-"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header));
    if (!match.hasMatch()) return -1;
    bool ok = false;
    const qint64 start = match.captured(1).toLongLong(&ok);
    return ok ? start : -1;
}

// One file's body into its ".part" file, resumed from `held` when the server agrees.
class FileTransfer : public std::enable_shared_from_this<FileTransfer> {
public:
    // `held` is the length of the part on disk, while `done` is the sum of the files before this
    // one and serves only the progress reports.
    FileTransfer(HttpClient& client, QObject* context, ModelFileSpec file, QString part, qint64 held,
                 std::shared_ptr<ModelDownloadCancel> cancel, qint64 done, qint64 total, ModelProgressCallback progress)
        : client_(client),
          context_(context),
          file_(std::move(file)),
          part_(std::move(part)),
          held_(held),
          cancel_(std::move(cancel)),
          done_(done),
          total_(total),
          progress_(std::move(progress)) {}

    // The object must be owned by a shared_ptr, because `attempt` calls shared_from_this. The
    // pending callbacks then keep it alive after the caller has let go of it.
    QFuture<void> run() {
        promise_.start();
        attempt();
        return promise_.future();
    }

private:
    void attempt() {
        ++attempts_;
        HttpRequest request;
        request.url = file_.url;
        request.readsAsItArrives = true;  // model files reach a gigabyte: never held in memory
        // With 500 bytes held this asks for "bytes=500-", the rest of the file. With nothing held
        // no range is sent, and a 200 is the expected answer.
        if (held_ > 0) request.setHeader("Range", "bytes=" + QByteArray::number(held_) + "-");
        auto self = shared_from_this();
        whenFinished(client_.send(request), context_, [self](QFuture<std::shared_ptr<HttpReply>> sent) {
            // `result` rethrows a failed send, so network errors and anything thrown by `answer`
            // end in the same place.
            try {
                self->answer(sent.result());
            } catch (...) {
                self->fail(std::current_exception());
            }
        });
    }

    void answer(const std::shared_ptr<HttpReply>& reply) {
        const int status = reply->status();
        // A 200 carries the whole file even when a range was asked for, so the part is truncated
        // and counted from zero. Appending would put a second beginning behind the held bytes.
        if (status == 200) {
            receive(reply, QIODevice::WriteOnly | QIODevice::Truncate, 0);
        } else if (status == 206 && held_ > 0 && rangeStart(reply->header("content-range")) == held_) {
            // Append only when the server starts exactly at the held length; another start would
            // leave a gap or repeat bytes.
            receive(reply, QIODevice::WriteOnly | QIODevice::Append, held_);
        } else if (status == 206 || (status == 416 && held_ > 0)) {
            // Reached for a 206 that was not asked for or starts elsewhere, and for a 416, where
            // the server has nothing to send from the held length on.
            restart(reply);
        } else {
            failAfterDrain(reply, statusFailure(status, file_.name));
        }
    }

    void receive(const std::shared_ptr<HttpReply>& reply, QIODevice::OpenMode mode, qint64 position) {
        auto out = std::make_shared<QFile>(part_);
        // Cleared first, so that an old errno is not taken for the cause of this failure.
        errno = 0;
        if (!out->open(mode)) {
            failAfterDrain(reply, writeFailure(*out, errno, 1));
            return;
        }
        auto self = shared_from_this();
        // Shared by all chunk callbacks of this reply. It starts at the held length, so it counts
        // the file's bytes and not just the reply's.
        auto received = std::make_shared<qint64>(position);
        whenFinished(
            streamReply(reply, context_,
                        [self, out, received](const QByteArray& chunk) { self->take(*out, *received, chunk); }),
            context_, [self, out](QFuture<void> body) {
                // Writes are buffered: a full disk may first show when the last of them is flushed.
                errno = 0;
                std::optional<ModelDownloadException> unflushed;
                if (!out->flush()) unflushed = writeFailure(*out, errno, 1);
                out->close();
                try {
                    // Rethrows what ended the body, including what `take` threw. It comes before
                    // the flush result, so a cancel or an oversized body is reported ahead of a
                    // write error.
                    body.waitForFinished();
                    if (unflushed) throw *unflushed;
                } catch (const ModelChecksumMismatch&) {
                    // More bytes came than the manifest declares, so the part is no beginning of
                    // the right file and resuming it would be useless.
                    QFile::remove(self->part_);
                    self->fail(std::current_exception());
                    return;
                } catch (...) {
                    // Cancelled or cut off: the part stays for the next run to resume.
                    self->fail(std::current_exception());
                    return;
                }
                // This says only that the body ended and was written. Whether the bytes are right
                // is decided by `verifyModelFile` in `downloadFile`.
                self->promise_.finish();
            });
    }

    // Runs for each chunk. Its exceptions are the way to end the transfer: they come back through
    // the body's future in `receive`.
    void take(QFile& out, qint64& position, const QByteArray& chunk) {
        if (cancel_ && cancel_->cancelled()) throw ModelDownloadCancelled();
        position += chunk.size();
        // Checked before writing: with 1000 bytes declared and 900 received, a chunk of 200 makes
        // 1100 and none of it reaches the disk.
        if (position > file_.bytes) throw ModelChecksumMismatch(file_.name);
        errno = 0;
        if (out.write(chunk) != chunk.size()) throw writeFailure(out, errno, chunk.size());
        // Reported for the whole model: 3000 bytes of earlier files and 500 of this one give 3500,
        // resumed bytes included.
        if (progress_) progress_(ModelDownloadProgress{done_ + position, total_});
    }

    // A refused or misplaced resume: the file is fetched whole once more.
    void restart(const std::shared_ptr<HttpReply>& reply) {
        auto self = shared_from_this();
        whenFinished(drainReply(reply, context_), context_, [self](QFuture<void>) {
            // The first request has set the count to 1, so one restart is allowed; a second
            // refusal finds 2 and gives up, which keeps a server that always answers this way from
            // causing a loop.
            if (self->attempts_ >= kAttemptsPerFile) {
                self->fail(std::make_exception_ptr(
                    ModelDownloadException(QStringLiteral("Could not fetch ") + self->file_.name)));
                return;
            }
            QFile::remove(self->part_);
            // Must be zero before the next attempt, or it would ask for the same range again
            // although the part is gone.
            self->held_ = 0;
            self->attempt();
        });
    }

    // A template so that the exception is stored with its own type, since callers tell failures
    // apart by type. The result of the drain is ignored: the failure passed in is the one
    // reported.
    template <typename E>
    void failAfterDrain(const std::shared_ptr<HttpReply>& reply, E error) {
        auto self = shared_from_this();
        const std::exception_ptr failure = std::make_exception_ptr(std::move(error));
        whenFinished(drainReply(reply, context_), context_, [self, failure](QFuture<void>) { self->fail(failure); });
    }

    void fail(const std::exception_ptr& error) {
        // The exception has to be set before `finish`; a finished promise accepts no more results.
        promise_.setException(error);
        promise_.finish();
    }

    // Not owned. The client and the context both belong to the ModelDownloader that starts the
    // transfer.
    HttpClient& client_;
    QObject* context_;
    ModelFileSpec file_;
    QString part_;
    qint64 held_;
    std::shared_ptr<ModelDownloadCancel> cancel_;
    qint64 done_;
    qint64 total_;
    ModelProgressCallback progress_;
    QPromise<void> promise_;
    int attempts_ = 0;
};

void renameReplacing(const QString& from, const QString& to) {
    // QFile::rename refuses an existing target, while this call replaces it. Both names lie in the
    // same folder, so the move does not cross file systems.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        throw NorvexError(QStringLiteral("Could not move ") + from + QStringLiteral(": ") +
                          QString::fromStdString(error.message()));
}

}  // namespace

QUrl modelManifestUrl(const MirrorHosts& hosts) {
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(hosts.primary);
    url.setPath(QStringLiteral("/mirror/recitation-models/") + recitationModelId + QStringLiteral("/manifest.json"));
    return url;
}

ModelDownloader::ModelDownloader(ModelStore store, std::shared_ptr<HttpClient> inner, MirrorHosts hosts)
    : store_(std::move(store)), hosts_(hosts), client_(std::move(inner), hosts) {}

ModelDownloader::~ModelDownloader() {
    client_.close();
}

void ModelDownloader::close() {
    client_.close();
}

QFuture<ModelManifest> ModelDownloader::fetchManifest() {
    const QUrl url = modelManifestUrl(hosts_);
    HttpRequest request;
    request.url = url;
    return (client_.send(request) | thenOn(this,
                                           [this, url](std::shared_ptr<HttpReply> reply) {
                                               const int status = reply->status();
                                               // Also the text used when a 200 answer turns out to
                                               // be too large.
                                               const QString failure = statusMessage(status, url.toString());
                                               if (status != 200) {
                                                   return drainReply(reply, this).then([status, url]() -> QByteArray {
                                                       throw statusFailure(status, url.toString());
                                                   });
                                               }
                                               // Capped while it arrives: an endless answer is cut at the first byte
                                               // too many.
                                               auto body = std::make_shared<QByteArray>();
                                               return streamReply(
                                                          reply, this,
                                                          [body, failure](const QByteArray& chunk) {
                                                              // A body of exactly kMaxManifestBytes is still
                                                              // accepted. The test comes before the append, so the
                                                              // buffer does not grow past the limit.
                                                              if (body->size() + chunk.size() > kMaxManifestBytes)
                                                                  throw ModelDownloadException(failure);
                                                              body->append(chunk);
                                                          })
                                                   .then([body] { return *body; });
                                           }))
               .unwrap() |
           thenOn(this, [url](const QByteArray& body) {
               const Json json = parseJson(body, url.toString());
               if (!json.is_object()) throw ModelDownloadException(QStringLiteral("The manifest is not a JSON object"));
               try {
                   return ModelManifest::fromJson(json);
               } catch (const FormatError& e) {
                   // Turned into the download's own exception type, so that a malformed manifest
                   // is handled like other download failures.
                   throw ModelDownloadException(QStringLiteral("Bad manifest: ") + e.message());
               }
           });
}

QFuture<InstalledModel> ModelDownloader::download(const ModelManifest& manifest,
                                                  std::shared_ptr<ModelDownloadCancel> cancel,
                                                  ModelProgressCallback progress) {
    struct Run {
        ModelManifest manifest;
        std::shared_ptr<ModelDownloadCancel> cancel;
        ModelProgressCallback progress;
        QString folder;
        // Handles the file at the given index and then calls itself for the next; the second
        // argument is the byte count of all files before it.
        std::function<QFuture<void>(qsizetype, qint64)> from;
    };
    auto run =
        std::make_shared<Run>(Run{manifest, std::move(cancel), std::move(progress), store_.modelDir(manifest), {}});
    // The function is stored inside the Run, so holding the Run strongly there would be a cycle
    // that is not freed. The last continuation in `download` owns it while files are being
    // fetched.
    std::weak_ptr<Run> weak = run;
    run->from = [this, weak](qsizetype index, qint64 done) -> QFuture<void> {
        const std::shared_ptr<Run> r = weak.lock();
        if (!r || index == r->manifest.files.size()) return readyFuture();
        // Looked at before each file, so a cancel between two files ends the walk without another
        // request.
        if (r->cancel && r->cancel->cancelled()) return failedFuture(ModelDownloadCancelled());
        const ModelFileSpec& file = r->manifest.files[index];
        // Files of 100 and 250 bytes give the calls (0, 0), (1, 100) and (2, 350), the last of
        // which ends the walk. Files skipped as complete are counted too, so progress does not
        // fall behind.
        const qint64 next = done + file.bytes;
        const QString target = QDir(r->folder).filePath(file.name);
        // A file of the declared length counts as complete; it was verified when it was written.
        if (hasDeclaredSize(target, file)) return r->from(index + 1, next);
        return (downloadFile(file, target, r->cancel, done, r->manifest.totalBytes(), r->progress) |
                thenOn(this,
                       [weak, index, next] {
                           const std::shared_ptr<Run> again = weak.lock();
                           return again ? again->from(index + 1, next) : readyFuture();
                       }))
            .unwrap();
    };
    return (store_.installedFor(manifest) |
            thenOn(this,
                   [this, run](const std::optional<InstalledModel>& installed) -> QFuture<InstalledModel> {
                       // An installed model is returned with no request and no progress report.
                       if (installed) return readyFuture(*installed);
                       if (!QDir().mkpath(run->folder))
                           return failedFuture<InstalledModel>(
                               NorvexError(QStringLiteral("Could not create ") + run->folder));
                       return (run->from(0, 0) |
                               thenOn(this, [this, run] { return store_.markInstalled(run->manifest); }))
                           .unwrap();
                   }))
        .unwrap();
}

QFuture<void> ModelDownloader::downloadFile(const ModelFileSpec& file, const QString& target,
                                            std::shared_ptr<ModelDownloadCancel> cancel, qint64 done, qint64 total,
                                            ModelProgressCallback progress) {
    const QString part = target + QStringLiteral(".part");
    qint64 held = QFileInfo(part).isFile() ? QFileInfo(part).size() : 0;
    // A part longer than the declared size cannot be a beginning of this file, so it is dropped
    // and fetched from zero.
    if (held > file.bytes) {
        QFile::remove(part);
        held = 0;
    }
    // A complete part left by an interrupted run is verified without a request.
    QFuture<void> arrived = held < file.bytes
                                ? transfer(file, part, held, std::move(cancel), done, total, std::move(progress))
                                : readyFuture();
    // The check reads the part from disk, so bytes kept from an earlier run are verified together
    // with the new ones.
    return (arrived | thenOn(this, [file, part] { return verifyModelFile(part, file); })).unwrap() |
           thenOn(this, [file, part, target](bool sound) {
               if (!sound) {
                   // Left in place, a damaged part of full length would be taken for complete on
                   // the next run and fail the same check again, without a new request.
                   QFile::remove(part);
                   throw ModelChecksumMismatch(file.name);
               }
               // Only a verified part gets the final name. That is why `download` may accept an
               // existing target by its length alone.
               renameReplacing(part, target);
           });
}

QFuture<void> ModelDownloader::transfer(const ModelFileSpec& file, const QString& part, qint64 held,
                                        std::shared_ptr<ModelDownloadCancel> cancel, qint64 done, qint64 total,
                                        ModelProgressCallback progress) {
    return std::make_shared<FileTransfer>(client_, this, file, part, held, std::move(cancel), done, total,
                                          std::move(progress))
        ->run();
}

}  // namespace norvex
