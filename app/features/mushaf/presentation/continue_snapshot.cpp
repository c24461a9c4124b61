/*
 * Keeps one picture of a page together with the key that says what it shows, in memory and in a
 * folder on disk. `capture` draws a widget and passes it to `save`, which holds the picture at
 * once and writes it on a worker thread; `ensureLoaded` brings the saved one back. Each `hold`
 * raises a generation counter shared with the workers, by which an outdated write or load notices
 * that a newer picture exists. To show a picture, `request` names its key first and
 * `requestedPicture` then hands it out.
 */
#include "features/mushaf/presentation/continue_snapshot.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/json/json.h"
#include "features/mushaf/presentation/continue_snapshot_files.h"
#include "features/mushaf/presentation/continue_transition.h"

#include <QBuffer>
#include <QDebug>
#include <QPainter>
#include <QStandardPaths>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <exception>

namespace norvex {

namespace {

void note(const QString& line) {
    qDebug().noquote() << QStringLiteral("ContinueSnapshots: ") + line;
}

std::optional<int> intMember(const Json& map, const char* name) {
    const auto it = map.find(name);
    return it == map.end() ? std::nullopt : jsonInt(*it);
}

// The type is checked before the conversion, so a number or null in this place reads as missing.
std::optional<QString> snapshotTextMember(const Json& map, const char* name) {
    const auto it = map.find(name);
    if (it == map.end() || !it->is_string()) return std::nullopt;
    return jsonString(*it);
}

// The picture of `boundary` as it is laid out now, at `ratio` device pixels per logical pixel.
QImage pictureOf(QWidget* boundary, double ratio) {
    // Rounded up so that no edge is cut off: 333 logical pixels at a ratio of 1.5 make 499.5,
    // hence 500.
    const QSize pixels(qCeil(boundary->width() * ratio), qCeil(boundary->height() * ratio));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // QImage is null when the size is empty or its memory cannot be had; the caller checks for it.
    if (image.isNull()) return image;
    // Set before the painter is opened, so that painting happens in logical pixels and fills the
    // larger image.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, which would show wherever the widget paints nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    boundary->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

}  // namespace

// The member names and types must match those in `tryParse`, or saved keys can no longer be read
// back.
Json SnapshotKey::toJson() const {
    Json j = Json::object();
    j["edition"] = edition.toStdString();
    j["page"] = page;
    j["look"] = look.toStdString();
    j["landscape"] = landscape;
    j["width"] = width;
    j["height"] = height;
    return j;
}

// All six members must be present with the right type; otherwise there is no key at all, as a
// half-read one could match the wrong picture. Unknown members are ignored.
std::optional<SnapshotKey> SnapshotKey::tryParse(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto edition = snapshotTextMember(value, "edition");
    const auto page = intMember(value, "page");
    const auto look = snapshotTextMember(value, "look");
    const auto landscape = value.find("landscape");
    const auto width = intMember(value, "width");
    const auto height = intMember(value, "height");
    if (!edition || !page || !look || landscape == value.end() || !landscape->is_boolean() || !width || !height)
        return std::nullopt;
    return SnapshotKey{.edition = *edition,
                       .page = *page,
                       .look = *look,
                       .landscape = landscape->get<bool>(),
                       .width = *width,
                       .height = *height};
}

QString SnapshotKey::text() const {
    // Orientation and look are filled in by one call, so a percent sign followed by a digit inside
    // the look is not taken for a placeholder.
    return QStringLiteral("SnapshotKey(%1 p%2 %3x%4 %5 %6)")
        .arg(edition)
        .arg(page)
        .arg(width)
        .arg(height)
        .arg(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"), look);
}

QString defaultSnapshotFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/continue");
}

ContinueSnapshots::ContinueSnapshots(std::function<QString()> folder) : folder_(std::move(folder)) {
    // With a single thread the writes run one after the other in the order they were asked for, so
    // two of them do not work on the folder at the same time.
    writer_.setMaxThreadCount(1);
}

ContinueSnapshots::~ContinueSnapshots() {
    // Blocks until the queued writes have ended, so a picture taken just before the end still
    // reaches the disk.
    writer_.waitForDone();
}

// The whole key has to match. The same page at another size, look or orientation gives nothing, as
// its picture would not fit the page that replaces it.
std::optional<QImage> ContinueSnapshots::imageFor(const SnapshotKey& key) const {
    if (!key_ || *key_ != key) return std::nullopt;
    return image_;
}

void ContinueSnapshots::hold(const SnapshotKey& key, const QImage& image) {
    // The previous picture goes with this assignment; the reader works on its own handle.
    key_ = key;
    image_ = image;
    // Marks every write or load begun before this point as outdated.
    ++*generation_;
}

// Asking for a picture that is not held also clears the previous request, so an old one cannot be
// shown in its place.
void ContinueSnapshots::request(const std::optional<SnapshotKey>& key) {
    requestedKey_ = key && imageFor(*key) ? key : std::nullopt;
}

std::optional<std::pair<SnapshotKey, QImage>> ContinueSnapshots::requestedPicture() {
    if (!requestedKey_) return std::nullopt;
    // Looked up again because `hold` may have replaced the picture since the request was made.
    auto image = imageFor(*requestedKey_);
    if (!image) return std::nullopt;
    // Set only when a picture is really handed out.
    served_ = true;
    return std::pair{*requestedKey_, *image};
}

void ContinueSnapshots::capture(const SnapshotKey& key, QWidget* boundary, double devicePixelRatio) {
    if (!boundary || boundary->width() <= 0 || boundary->height() <= 0) return;
    try {
        // The ratio is limited to keep the image small: a 400 by 800 column on a screen with ratio
        // 3 is stored as 600 by 1200 pixels, not 1200 by 2400.
        const QImage image = pictureOf(boundary, std::clamp(devicePixelRatio, 1.0, 1.5));
        // Caught just below, so a failed drawing is logged and the picture held before stays in
        // use.
        if (image.isNull()) throw StateError(QStringLiteral("the column could not be drawn"));
        (void)save(key, image);
    } catch (const std::exception& e) {
        note(QStringLiteral("no picture (%1)").arg(QString::fromUtf8(e.what())));
    }
}

QFuture<void> ContinueSnapshots::save(const SnapshotKey& key, const QImage& image) {
    hold(key, image);
    // Read after `hold`, so it is this picture's own number; taken before, the write would find
    // itself outdated every time.
    const quint64 mine = generation_->load();
    // The job captures copies and shared handles but not the store, so it touches no member from
    // the worker thread.
    auto work = [folder = folder_, generation = generation_, mine, key, image, hook = betweenRenames_]() -> bool {
        // A newer picture was taken meanwhile: its own write follows this one.
        if (generation->load() != mine) return false;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG") || png.isEmpty()) return false;
        // Checked again because encoding takes time, in which a newer picture may have arrived.
        if (generation->load() != mine) return false;
        writeSnapshotFiles(folder(), png, snapshotKeyText(key), hook);
        return true;
    };
    // An outdated write returns false, which is no failure and is dropped here. Real failures are
    // only logged, so the returned future does not carry them to the caller.
    return runAsync(&writer_, std::move(work)).then([](bool) {}) |
           onFailedOn(&scope_,
                      [](const std::exception& e) {
                          note(QStringLiteral("not saved (%1)").arg(QString::fromUtf8(e.what())));
                      }) |
           onFailedOn(&scope_, [] { note(QStringLiteral("not saved (unknown error)")); });
}

QFuture<void> ContinueSnapshots::ensureLoaded() {
    // The folder is read once per store; later calls get the same future, finished or not.
    if (loading_) return *loading_;
    const quint64 start = generation_->load();
    // Taken here because `key_` belongs to the calling thread and the worker must not read it.
    const bool held = key_.has_value();
    auto readKey = [folder = folder_, generation = generation_, start, held,
                    hook = beforeDecode_]() -> std::optional<std::pair<SnapshotKey, QImage>> {
        const QString dir = folder();
        // The small key is read first, and the picture is decoded only if it is still wanted.
        const std::optional<SnapshotKey> key = readSnapshotKey(dir);
        // Nothing saved, or a picture taken since start-up: the newer one wins unread.
        if (!key || held || generation->load() != start) return std::nullopt;
        return std::pair{*key, readSnapshotPicture(dir, *key, hook)};
    };
    // A promise of its own lets all three outcomes below finish normally, so whoever waits need
    // not handle a failed load.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    loading_ = promise->future();
    runAsync(nullptr, std::move(readKey)) |
        thenOn(&scope_,
               [this, promise](const std::optional<std::pair<SnapshotKey, QImage>>& loaded) {
                   // `key_` is checked once more, since a capture may have come between the
                   // worker's check and this delivery; the older saved picture must not replace
                   // it.
                   if (loaded && !key_) hold(loaded->first, loaded->second);
                   promise->finish();
               }) |
        onFailedOn(&scope_,
                   [promise](const std::exception& e) {
                       note(QStringLiteral("no saved page (%1)").arg(QString::fromUtf8(e.what())));
                       promise->finish();
                   }) |
        onFailedOn(&scope_, [promise] {
            note(QStringLiteral("no saved page (unknown error)"));
            promise->finish();
        });
    return *loading_;
}

// The load is started but not awaited, so the store is returned empty and receives the saved
// picture later through `hold`.
std::shared_ptr<ContinueSnapshots> makeContinueSnapshots(Ref&) {
    auto store = std::make_shared<ContinueSnapshots>();
    installContinueRouteTransition(store);
    (void)store->ensureLoaded();
    return store;
}

}  // namespace norvex
