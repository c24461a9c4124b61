#pragma once

// Compiles SVG texts into compiled pictures (svg_picture_codec.h) off the UI thread, on two
// long-lived worker threads used in turn: request n goes to worker n % 2. A worker is started
// on the first request of its index and lives until the process ends or it ends on its own.
// Workers share no memory with the UI thread: a request (id, text, key) is queued on the
// worker's inbox and the reply (id, bytes or nothing) comes back by a queued call, matched to
// its request by id. When a worker cannot be started, requests of its index compile each in a
// one-off thread named "compile " + key.
//
// A key is free text naming the drawing ("page 12", "page 12 markers", "share 12", ...): it
// names the compile-ahead entry, the diagnostic lines and the one-off thread.
//
// Every call, and all state, belongs to the UI thread. Diagnostic lines begin "SvgCompiler: "
// and go to the debug output only.

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace norvex {

class SvgCompiler {
public:
    SvgCompiler() = delete;

    // The compiled bytes of the text. A compile made ahead by `warm` under the same key from
    // equal text is taken (it serves exactly one compile); any other entry under the key is
    // dropped and the text is compiled anew. Fails with FormatError "could not compile an SVG"
    // for a text the compiler rejects, and with StateError "the SVG compiler stopped" when a
    // worker ended while the request waited.
    static QFuture<QByteArray> compile(const QString& svgText, const QString& key);

    // Starts compiling ahead (at most 6 entries, oldest dropped first) and completes when that
    // compile has finished. A failure of a compile this call started is absorbed; a call that
    // joins a compile of equal text already under way follows it, failure included.
    static QFuture<void> warm(const QString& svgText, const QString& key);

    // ----- for tests
    struct Snapshot {
        QList<int> ready;      // worker indexes whose inbox is known
        QList<int> starting;   // worker indexes with a pending (or failed) start
        int pending = 0;       // requests sent and not answered
        int started = 0;       // long-lived workers started since the last reset
        QStringList warmKeys;  // oldest first
    };
    static Snapshot snapshotForTesting();
    // Called on the compiling thread before every compile: the worker index (-1 in a one-off
    // thread) and the key. Null removes it.
    static void setCompileHookForTesting(std::function<void(int worker, const QString& key)> hook);
    // Worker i ends before its next compile or reply; the requests queued on it are dropped.
    static void stopWorkerForTesting(int index);
    // While set, starting a worker fails as if no thread could be created.
    static void failWorkerStartsForTesting(bool fail);
    // Ends every worker, fails what waits and forgets all state, the counter included.
    static void resetForTesting();
};

}  // namespace norvex
