#pragma once

// The sherpa-onnx C library, opened once per process with QLibrary from beside the application
// module (the build copies it there) and checked to be the version our declarations describe.
// When it cannot be opened, lacks a function or is another version, recognition is unavailable
// and `load` says why; nothing is called through its structs then.

#include "features/tasmee/recognizer/sherpa_c_api.h"

#include <QString>

namespace norvex {

struct SherpaLibrary {
    static inline const QString kLinuxName = QStringLiteral("libsherpa-onnx-c-api.so");
    static inline const QString kWindowsName = QStringLiteral("sherpa-onnx-c-api.dll");

    sherpa::GetVersionStrFn getVersionStr = nullptr;
    sherpa::CreateOfflineRecognizerFn createOfflineRecognizer = nullptr;
    sherpa::DestroyOfflineRecognizerFn destroyOfflineRecognizer = nullptr;
    sherpa::CreateOfflineStreamFn createOfflineStream = nullptr;
    sherpa::DestroyOfflineStreamFn destroyOfflineStream = nullptr;
    sherpa::AcceptWaveformOfflineFn acceptWaveformOffline = nullptr;
    sherpa::DecodeOfflineStreamFn decodeOfflineStream = nullptr;
    sherpa::GetOfflineStreamResultAsJsonFn getOfflineStreamResultAsJson = nullptr;
    sherpa::DestroyOfflineStreamResultJsonFn destroyOfflineStreamResultJson = nullptr;

    // The library of this process, loaded on first use; fails with NorvexError naming the reason
    // (the same one on every later call). Safe from any thread.
    static const SherpaLibrary& load();
    // Where the library is looked for: the folder of the application module.
    static QString defaultPath();
};

}  // namespace norvex
