/*
 * Converts tasks and their records to JSON and back, and tells which file and folder names stay
 * inside the folder they are joined to. Reading throws when a required field is missing, while
 * optional fields fall back to defaults. The record functions build on the task functions, and a
 * key added to a writer needs its counterpart in the reader, or the value is lost on reload.
 */
#include "core/downloads/download_task.h"

#include "core/json/json.h"

#include <QStringList>

namespace norvex {

namespace {

// Missing, null and non-boolean values, such as 1 or "true", all read as false.
bool optionalBool(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_boolean() && it->get<bool>();
}

// A missing key and a value of another type both give a null string, so neither stops the task
// from loading.
QString optionalString(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? jsonString(*it) : QString();
}

}  // namespace

Json taskToJson(const DownloadTask& task) {
    Json json = Json::object();
    json["taskId"] = toJson(task.taskId);
    // Stored percent-encoded, with a space as %20, because taskFromJson parses the address in
    // strict mode.
    json["url"] = toJson(task.url.toString(QUrl::FullyEncoded));
    json["filename"] = toJson(task.filename);
    json["directory"] = toJson(task.directory);
    json["group"] = toJson(task.group);
    json["updates"] = toJson(toName(task.updates));
    json["allowPause"] = task.allowPause;
    json["retries"] = task.retries;
    json["displayName"] = toJson(task.displayName);
    json["metaData"] = toJson(task.metaData);
    json["userInitiated"] = task.userInitiated;
    json["largeFile"] = task.largeFile;
    json["requiresWiFi"] = task.requiresWiFi;
    return json;
}

DownloadTask taskFromJson(const Json& json, const QString& where) {
    DownloadTask task;
    task.taskId = requireString(json, "taskId", where);
    // Strict mode does not repair a malformed address: it becomes an invalid QUrl, and nothing is
    // thrown here for it.
    task.url = QUrl(requireString(json, "url", where), QUrl::StrictMode);
    task.filename = requireString(json, "filename", where);
    task.directory = optionalString(json, "directory");
    task.group = requireString(json, "group", where);
    task.updates = fromName(optionalString(json, "updates"), TaskUpdates::statusAndProgress);
    task.allowPause = optionalBool(json, "allowPause");
    const auto retries = json.find("retries");
    task.retries = retries != json.end() && isInteger(*retries) ? static_cast<int>(retries->get<qint64>()) : 0;
    task.displayName = optionalString(json, "displayName");
    task.metaData = optionalString(json, "metaData");
    task.userInitiated = optionalBool(json, "userInitiated");
    task.largeFile = optionalBool(json, "largeFile");
    task.requiresWiFi = optionalBool(json, "requiresWiFi");
    return task;
}

Json recordToJson(const TaskRecord& record) {
    Json json = Json::object();
    json["task"] = taskToJson(record.task);
    json["status"] = toJson(toName(record.status));
    json["progress"] = record.progress;
    json["expectedFileSize"] = record.expectedFileSize;
    // The key is left out when there is no failure, and recordFromJson reads its absence as none,
    // so the optional survives the round trip.
    if (record.failure) {
        Json failure = Json::object();
        failure["description"] = toJson(record.failure->description);
        failure["httpStatus"] = record.failure->httpStatus;
        failure["kind"] = toJson(toName(record.failure->kind));
        json["failure"] = failure;
    }
    return json;
}

TaskRecord recordFromJson(const Json& json, const QString& where) {
    TaskRecord record;
    record.task = taskFromJson(requireObject(json, "task", where), where);
    const QString status = requireString(json, "status", where);
    const auto parsed = tryFromName<TaskStatus>(status);
    // An unknown status rejects the whole record, while an unknown `updates` name or failure kind
    // falls back to a default.
    if (!parsed) throw FormatError(QStringLiteral("%1: unknown task status \"%2\"").arg(where, status));
    record.status = *parsed;
    // Keeps a record within its range: a stored 1.2 reads as 1.0 and -0.5 as 0.0, so the negative
    // codes that progress updates may carry cannot enter here.
    record.progress = std::clamp(requireNumber(json, "progress", where), 0.0, 1.0);
    record.expectedFileSize = requireInteger(json, "expectedFileSize", where);
    const auto failure = json.find("failure");
    // A value that is not an object, such as null, is passed over and the record loads without a
    // failure.
    if (failure != json.end() && failure->is_object()) {
        DownloadFailure f;
        f.description = optionalString(*failure, "description");
        const auto code = failure->find("httpStatus");
        f.httpStatus = code != failure->end() && isInteger(*code) ? static_cast<int>(code->get<qint64>()) : -1;
        f.kind = fromName(optionalString(*failure, "kind"), DownloadFailureKind::unknown);
        record.failure = f;
    }
    return record;
}

bool isSafeFileName(const QString& name) {
    // Only the exact names "." and ".." are refused; dots inside a longer name, as in "a..b",
    // pass.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    // The same characters are refused on each platform, so a backslash or a colon fails on Linux
    // too, where a file name may hold them.
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QChar(0) || c == QLatin1Char(':')) return false;
    return true;
}

bool isSafeRelativeDirectory(const QString& path) {
    // An empty path stands for the base folder itself.
    if (path.isEmpty()) return true;
    if (path.contains(QLatin1Char('\\')) || path.startsWith(QLatin1Char('/'))) return false;
    // Empty parts are skipped, so "a//b/" passes as "a" and "b", while "a/../b" fails at its
    // second part.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) return false;
    for (const QString& part : parts)
        if (!isSafeFileName(part)) return false;
    return true;
}

}  // namespace norvex
