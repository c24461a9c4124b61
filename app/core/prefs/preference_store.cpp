#include "core/prefs/preference_store.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "core/json/json.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace norvex {

namespace {

std::optional<PrefValue> fromJson(const Json& value) {
    if (value.is_boolean()) return PrefValue(value.get<bool>());
    if (isInteger(value)) return PrefValue(value.get<qint64>());
    if (value.is_number_float()) return PrefValue(value.get<double>());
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
    QFile file(filePath_);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly))
        throw NorvexError(QStringLiteral("Cannot read the preference file %1: %2").arg(filePath_, file.errorString()));
    const QByteArray bytes = file.readAll();
    file.close();

    bool damaged = false;
    try {
        const Json document = parseJson(bytes, filePath_);
        if (!document.is_object()) {
            damaged = true;
        } else {
            for (auto it = document.begin(); it != document.end(); ++it) {
                const QString key = QString::fromStdString(it.key());
                if (auto value = fromJson(it.value())) {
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
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString copy = filePath_ + QStringLiteral(".damaged-") + stamp;
    for (int n = 1; QFileInfo::exists(copy); ++n)
        copy = filePath_ + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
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
QFuture<void> PreferenceStore::setString(const QString& key, const QString& value) {
    return set(key, value);
}
QFuture<void> PreferenceStore::setStringList(const QString& key, const QStringList& value) {
    return set(key, value);
}

QFuture<void> PreferenceStore::set(const QString& key, const PrefValue& value) {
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
    if (filePath_.isEmpty()) return readyFuture();
    // The snapshot is taken now, on the caller's thread; the writer only touches the disk.
    return runAsync(&writer_, [path = filePath_, bytes = serialize()] { writeFileAtomically(path, bytes); });
}

void PreferenceStore::flush() {
    writer_.waitForDone();
}

void PreferenceStore::writeFileAtomically(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw NorvexError(QStringLiteral("Cannot write the preference file %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw NorvexError(QStringLiteral("Cannot write the preference file %1: %2").arg(path, file.errorString()));
}

}  // namespace norvex
