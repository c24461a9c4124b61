#include "core/prefs/preference_store.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "core/json/json.h"
#include "core/prefs/pref_json.h"
#include "core/util/disk_space.h"
#include "core/util/file_sync.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <cmath>

namespace norvex {

std::optional<PrefValue> prefFromJson(const Json& value) {
    if (value.is_boolean()) return PrefValue(value.get<bool>());
    if (isInteger(value)) return PrefValue(value.get<qint64>());
    if (value.is_number_unsigned()) return std::nullopt;  // beyond the 64-bit range
    if (value.is_number_float()) {
        const double real = value.get<double>();
        if (!std::isfinite(real)) return std::nullopt;
        return PrefValue(real);
    }
    if (value.is_string()) return PrefValue(jsonString(value));
    if (value.is_array()) {
        QStringList list;
        for (const Json& item : value) {
            if (!item.is_string()) return std::nullopt;
            list.append(jsonString(item));
        }
        return PrefValue(list);
    }
    return std::nullopt;
}

Json toJsonValue(const PrefValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>) {
                return toJson(v);
            } else if constexpr (std::is_same_v<V, QStringList>) {
                Json array = Json::array();
                for (const QString& item : v) array.push_back(item.toStdString());
                return array;
            } else {
                return Json(v);
            }
        },
        value);
}

namespace {

// The members of the top-level object whose value is written as an integer but lies beyond the
// 64-bit range: the parser turns those into reals, which would change their type silently.
class OutOfRangeIntegers : public nlohmann::json_sax<Json> {
public:
    QSet<QString> keys;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t& text) override {
        if (depth_ == 1 && text.find_first_of(".eE") == string_t::npos) keys.insert(QString::fromStdString(key_));
        return value();
    }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        if (depth_ == 1) key_ = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool value() { return true; }
    bool open() {
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }
    int depth_ = 0;
    std::string key_;
};

// Saves of the store use QSaveFile, whose temporary is the file's name, ".", six letters or
// digits; a save killed between writing it and renaming it leaves it behind.
void removeStaleTemporaries(const QString& filePath) {
    const QFileInfo info(filePath);
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(info.fileName()) +
                                     QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDateTime old = QDateTime::currentDateTimeUtc().addSecs(-60);  // never one being written now
    const QDir folder = info.absoluteDir();
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (pattern.match(entry.fileName()).hasMatch() && entry.lastModified().toUTC() < old)
            QFile::remove(entry.absoluteFilePath());
    }
}

QString damagedName(const QString& filePath) {
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = filePath + QStringLiteral(".damaged-") + stamp;
    for (int n = 1; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = filePath + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    return name;
}

template <typename T>
std::optional<T> typed(const QHash<QString, PrefValue>& values, const QString& key) {
    const auto it = values.constFind(key);
    if (it == values.constEnd()) return std::nullopt;
    if (const T* v = std::get_if<T>(&*it)) return *v;
    return std::nullopt;
}

}  // namespace

PreferenceStore::PreferenceStore() : PreferenceStore(QString()) {}

PreferenceStore::PreferenceStore(QString filePath) : filePath_(std::move(filePath)) {
    writer_.setMaxThreadCount(1);  // saves happen one after the other, in call order
}

PreferenceStore::~PreferenceStore() {
    writer_.waitForDone();
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const QString& filePath) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(filePath));
    store->load();
    return store;
}

QFuture<std::shared_ptr<PreferenceStore>> PreferenceStore::openAsync(const QString& filePath) {
    try {
        return readyFuture(std::shared_ptr<PreferenceStore>(open(filePath)));
    } catch (...) {
        return failedFuture<std::shared_ptr<PreferenceStore>>(std::current_exception());
    }
}

void PreferenceStore::load() {
    const QFileInfo info(filePath_);
    if (!info.exists() && !info.isSymLink()) {
        removeStaleTemporaries(filePath_);
        return;
    }
    QFile file(filePath_);
    if (isFileObstacle(filePath_) || !file.open(QIODevice::ReadOnly)) {
        // Something the store cannot read stands where its file belongs (a folder, a file
        // without read permission). Moved aside, it stops blocking the saves; where it cannot
        // be moved, the store lives in memory for this run and says so once.
        const QString aside = damagedName(filePath_);
        if (!renameAside(filePath_, aside)) {
            damagedCopyPath_ = aside;
        } else {
            memoryOnly_ = true;
        }
        return;
    }
    removeStaleTemporaries(filePath_);
    const QByteArray bytes = file.readAll();
    file.close();

    bool damaged = false;
    try {
        const Json document = parseJson(bytes, filePath_);
        if (!document.is_object()) {
            damaged = true;
        } else {
            OutOfRangeIntegers outOfRange;
            Json::sax_parse(bytes.constData(), bytes.constData() + bytes.size(), &outOfRange);
            for (auto it = document.begin(); it != document.end(); ++it) {
                const QString key = QString::fromStdString(it.key());
                std::optional<PrefValue> value =
                    outOfRange.keys.contains(key) ? std::nullopt : prefFromJson(it.value());
                if (value) {
                    if (!values_.contains(key)) order_.append(key);
                    values_.insert(key, *value);
                } else {
                    damaged = true;
                }
            }
        }
    } catch (const FormatError&) {
        damaged = true;
    }
    if (!damaged) return;

    // Keep the damaged file for inspection: the next save would otherwise replace it silently.
    const QString copy = damagedName(filePath_);
    if (QFile::copy(filePath_, copy)) damagedCopyPath_ = copy;
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
    return typed<bool>(values_, key);
}
std::optional<qint64> PreferenceStore::getInt(const QString& key) const {
    return typed<qint64>(values_, key);
}
std::optional<double> PreferenceStore::getDouble(const QString& key) const {
    return typed<double>(values_, key);
}
std::optional<QString> PreferenceStore::getString(const QString& key) const {
    return typed<QString>(values_, key);
}
std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const {
    return typed<QStringList>(values_, key);
}

std::optional<PrefValue> PreferenceStore::get(const QString& key) const {
    const auto it = values_.constFind(key);
    if (it == values_.constEnd()) return std::nullopt;
    return *it;
}

bool PreferenceStore::containsKey(const QString& key) const {
    return values_.contains(key);
}

QStringList PreferenceStore::keys() const {
    return order_;
}

QFuture<void> PreferenceStore::setBool(const QString& key, bool value) {
    return set(key, value);
}
QFuture<void> PreferenceStore::setInt(const QString& key, qint64 value) {
    return set(key, value);
}
QFuture<void> PreferenceStore::setDouble(const QString& key, double value) {
    return set(key, value);
}

namespace {
// JSON has no infinity and no NaN: stored, such a value would come back as null and be lost.
bool storable(const PrefValue& value) {
    const double* real = std::get_if<double>(&value);
    return !real || std::isfinite(*real);
}
}  // namespace
QFuture<void> PreferenceStore::setString(const QString& key, const QString& value) {
    return set(key, value);
}
QFuture<void> PreferenceStore::setStringList(const QString& key, const QStringList& value) {
    return set(key, value);
}

QFuture<void> PreferenceStore::set(const QString& key, const PrefValue& value) {
    if (!storable(value))
        return failedFuture(TypeError(QStringLiteral("Preference %1: a real must be finite").arg(key)));
    if (!values_.contains(key)) order_.append(key);
    values_.insert(key, value);
    Q_EMIT changed(key);
    return save();
}

QFuture<void> PreferenceStore::remove(const QString& key) {
    if (values_.remove(key) > 0) {
        order_.removeOne(key);
        Q_EMIT changed(key);
    }
    return save();
}

QFuture<void> PreferenceStore::clear() {
    const QStringList removed = order_;
    values_.clear();
    order_.clear();
    for (const QString& key : removed) Q_EMIT changed(key);
    return save();
}

QByteArray PreferenceStore::serialize() const {
    Json document = Json::object();
    for (const QString& key : order_) document[key.toStdString()] = toJsonValue(values_.value(key));
    return dumpJson(document);
}

QFuture<void> PreferenceStore::save() {
    if (filePath_.isEmpty() || memoryOnly_) return readyFuture();
    // The snapshot is taken now, on the caller's thread; the writer only touches the disk. The
    // outcome is also posted back to this thread (the returned future has its own reader), in
    // save order since the saves run one after the other; the destructor waits for the writer,
    // and a post to a store already gone is dropped.
    return runAsync(&writer_, [this, path = filePath_, bytes = serialize(), writer = fileWriter_] {
        try {
            writer(path, bytes);
        } catch (...) {
            QMetaObject::invokeMethod(
                this, [this] { noteSave(false); }, Qt::QueuedConnection);
            throw;
        }
        QMetaObject::invokeMethod(
            this, [this] { noteSave(true); }, Qt::QueuedConnection);
    });
}

void PreferenceStore::noteSave(bool saved) {
    if (saved) {
        saveFailing_ = false;
        return;
    }
    if (saveFailing_) return;
    saveFailing_ = true;
    qWarning().noquote() << "Preferences: a save failed; the values stay in memory and the next write tries again";
    Q_EMIT saveFailed();
}

void PreferenceStore::flush() {
    writer_.waitForDone();
}

void PreferenceStore::writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    QDir().mkpath(folder);
    QSaveFile file(path);
    const auto fail = [&](int savedErrno) {
        throw NorvexError(QStringLiteral("Cannot write the preference file %1: %2")
                              .arg(path, writeFailureCause(file, savedErrno, folder, bytes.size())));
    };
    if (!file.open(QIODevice::WriteOnly)) fail(errno);
    errno = 0;
    if (file.write(bytes) != bytes.size()) fail(errno);
    errno = 0;
    if (!file.commit()) fail(errno);
    (void)syncFolderOf(path);  // best effort: the bytes themselves were synced by the commit
}

}  // namespace norvex
