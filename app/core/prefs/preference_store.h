#pragma once

// The key-value preference store. Values are typed (boolean, 64-bit integer, real, text, list of
// texts) and keep their type across a restart: an integer 12 and a real 12.0 are different
// values. Keys keep the order in which they were first written.
//
// Reads are served from memory. A write changes memory at once and then saves the whole store
// to its JSON file atomically on a background writer; the returned future completes when that
// save has been committed and fails with the save's error.

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <variant>

namespace norvex {

using PrefValue = std::variant<bool, qint64, double, QString, QStringList>;

class PreferenceStore : public QObject {
    Q_OBJECT
public:
    // A store kept only in memory: writes complete at once. For tests and for a program whose
    // preference folder cannot be used.
    PreferenceStore();

    // Opens the store backed by `filePath`. A missing file is an empty store. A damaged file (not
    // JSON, not an object, members of types the store does not hold, reals that are not
    // finite, integers beyond the 64-bit range) never stops the program: the values that can
    // be read are kept, the rest read as absent, and the file is copied aside (see
    // damagedCopyPath) before anything overwrites it. Something unreadable in the file's place
    // (a folder, a file without read permission) is moved aside to that name and the store
    // starts empty; where it cannot be moved the store starts empty and kept in memory only
    // (isMemoryOnly). Temporaries of saves killed halfway are removed.
    static std::unique_ptr<PreferenceStore> open(const QString& filePath);
    static QFuture<std::shared_ptr<PreferenceStore>> openAsync(const QString& filePath);

    ~PreferenceStore() override;

    const QString& filePath() const { return filePath_; }
    // Where the damaged file found at open was copied (or the unreadable one moved); empty
    // when the file was sound.
    const QString& damagedCopyPath() const { return damagedCopyPath_; }
    // True when the store could not use its file at all: changes last until the program ends.
    bool isMemoryOnly() const { return memoryOnly_; }

    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<QString> getString(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;
    std::optional<PrefValue> get(const QString& key) const;
    bool containsKey(const QString& key) const;
    QStringList keys() const;  // in first-written order

    QFuture<void> setBool(const QString& key, bool value);
    QFuture<void> setInt(const QString& key, qint64 value);
    // An infinite or NaN value is refused: the future fails with TypeError and nothing changes.
    QFuture<void> setDouble(const QString& key, double value);
    QFuture<void> setString(const QString& key, const QString& value);
    QFuture<void> setStringList(const QString& key, const QStringList& value);
    QFuture<void> set(const QString& key, const PrefValue& value);
    QFuture<void> remove(const QString& key);
    QFuture<void> clear();

    // Waits until every save started so far has finished. For shutdown and tests.
    void flush();

    // The store's file form: one JSON object in key order. Exposed for the backup writer and
    // tests.
    QByteArray serialize() const;

    // Writes `bytes` to `path` so that a crash or a power cut at any moment leaves either the old
    // file or the new one, never a mixture: the data is synced before the rename and the folder
    // after it. Throws NorvexError on failure, naming the cause ("the disk is full").
    static void writeFileAtomically(const QString& path, const QByteArray& bytes);

    // What saves the store's file; writeFileAtomically unless replaced. Tests put a failing
    // writer here to stand for a full disk. Call before the first write.
    using FileWriter = std::function<void(const QString& path, const QByteArray& bytes)>;
    void replaceWriter(FileWriter writer) { fileWriter_ = std::move(writer); }

    // True from a failed save until the next save that succeeds. The values stay in memory and
    // every later write tries the whole file again.
    bool isSaveFailing() const { return saveFailing_; }

Q_SIGNALS:
    void changed(const QString& key);
    // Once when a save fails after saves that succeeded (or none), not again until one succeeds:
    // the user is told once per spell of failures.
    void saveFailed();

private:
    explicit PreferenceStore(QString filePath);
    void load();
    QFuture<void> save();
    void noteSave(bool saved);

    QString filePath_;
    QString damagedCopyPath_;
    bool memoryOnly_ = false;
    QStringList order_;
    QHash<QString, PrefValue> values_;
    FileWriter fileWriter_ = &PreferenceStore::writeFileAtomically;
    bool saveFailing_ = false;
    QThreadPool writer_;
};

}  // namespace norvex
