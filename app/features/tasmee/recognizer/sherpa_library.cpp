/*
 * Opens the sherpa-onnx library at run time and gathers its functions into one table of pointers.
 * `load` runs `open` a single time and keeps what it returned, either a full table or a failure
 * text. `open` takes the path from `defaultPath`, compares the version, then looks up the
 * remaining functions by name.
 */
#include "features/tasmee/recognizer/sherpa_library.h"

#include "core/errors/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <cstring>
#include <mutex>
#include <optional>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

namespace norvex {

namespace {

struct Loaded {
    SherpaLibrary functions;
    QString failure;  // empty when loaded
};

template <typename F>
bool resolve(QLibrary& library, const char* name, F& target, QString& failure) {
    // The cast is unchecked: the pointer type of `target` has to match the C function of that
    // name. Only the first missing name is kept in `failure`, later ones leave it as it is.
    target = reinterpret_cast<F>(library.resolve(name));
    if (!target && failure.isEmpty())
        failure = QStringLiteral("the speech library has no function ") + QLatin1String(name);
    return target != nullptr;
}

// Reports trouble through `failure` and does not throw, because an exception leaving `call_once`
// would leave the flag unset and the next `load` would try again.
Loaded open() {
    Loaded out;
    // Kept open for the life of the process: the recognisers of every session use it.
    static QLibrary library;
    library.setFileName(SherpaLibrary::defaultPath());
    if (!library.load()) {
        out.failure =
            QStringLiteral("the speech library could not be opened (") + library.errorString() + QLatin1Char(')');
        return out;
    }
    SherpaLibrary& f = out.functions;
    // The version first: no other function is called through structs of another version.
    if (!resolve(library, "SherpaOnnxGetVersionStr", f.getVersionStr, out.failure)) return out;
    const char* version = f.getVersionStr();
    if (version == nullptr || std::strcmp(version, sherpa::kVersion) != 0) {
        out.failure = QStringLiteral("the speech library is version ") +
                      (version ? QString::fromUtf8(version) : QStringLiteral("unknown")) + QStringLiteral(", not ") +
                      QLatin1String(sherpa::kVersion);
        return out;
    }
    // The results are ignored here because `failure` already records a missing function, and one
    // is enough for `load` to refuse the whole table.
    resolve(library, "SherpaOnnxCreateOfflineRecognizer", f.createOfflineRecognizer, out.failure);
    resolve(library, "SherpaOnnxDestroyOfflineRecognizer", f.destroyOfflineRecognizer, out.failure);
    resolve(library, "SherpaOnnxCreateOfflineStream", f.createOfflineStream, out.failure);
    resolve(library, "SherpaOnnxDestroyOfflineStream", f.destroyOfflineStream, out.failure);
    resolve(library, "SherpaOnnxAcceptWaveformOffline", f.acceptWaveformOffline, out.failure);
    resolve(library, "SherpaOnnxDecodeOfflineStream", f.decodeOfflineStream, out.failure);
    resolve(library, "SherpaOnnxGetOfflineStreamResultAsJson", f.getOfflineStreamResultAsJson, out.failure);
    resolve(library, "SherpaOnnxDestroyOfflineStreamResultJson", f.destroyOfflineStreamResultJson, out.failure);
    return out;
}

}  // namespace

QString SherpaLibrary::defaultPath() {
#if defined(Q_OS_WIN)
    const QString name = kWindowsName;
#else
    const QString name = kLinuxName;
#endif
#if defined(Q_OS_UNIX)
    Dl_info info{};
    // `dladdr` finds the module that contains this very function, so a module in /opt/app gives
    // /opt/app/libsherpa-onnx-c-api.so, whatever the working directory is.
    if (dladdr(reinterpret_cast<const void*>(&SherpaLibrary::defaultPath), &info) != 0 && info.dli_fname)
        return QDir(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath()).filePath(name);
#endif
    return name;
}

const SherpaLibrary& SherpaLibrary::load() {
    static std::once_flag once;
    static std::optional<Loaded> loaded;
    // Threads arriving during the first load wait here. Afterwards `loaded` is never written
    // again, so it is read without a lock.
    std::call_once(once, [] { loaded = open(); });
    if (!loaded->failure.isEmpty()) throw NorvexError(loaded->failure);
    return loaded->functions;
}

}  // namespace norvex
