#pragma once

// A full disk without filling the real one: `onSmallDisk` runs `work` in a child process that
// has its own mount table, with a tmpfs of `kib` KiB mounted on `folder`, and gives back the
// text `work` returned. The child is a fork of the test, so `work` must be synchronous and
// single-threaded. Machines where the test cannot mount (not root, no mount namespaces)
// give the reason instead, for the test to skip with it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace norvex::testing {

struct SmallDiskRun {
    std::optional<QString> result;  // what `work` gave; none when the disk could not be made
    QString reason;                 // why not
};

inline SmallDiskRun onSmallDisk(const QString& folder, int kib, const std::function<QString()>& work) {
    QDir().mkpath(folder);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {std::nullopt, QStringLiteral("no pipe")};
    const pid_t child = fork();
    if (child < 0) return {std::nullopt, QStringLiteral("cannot fork")};
    if (child == 0) {
        close(pipeEnds[0]);
        const auto answer = [&](char kind, const QByteArray& text) {
            const QByteArray message = kind + text;
            (void)!write(pipeEnds[1], message.constData(), size_t(message.size()));
            _exit(0);
        };
        const QByteArray where = QFile::encodeName(folder);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        if (unshare(CLONE_NEWNS) != 0) answer('!', QByteArray("unshare: ") + std::strerror(errno));
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            answer('!', QByteArray("private mounts: ") + std::strerror(errno));
        if (mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) != 0)
            answer('!', QByteArray("mount tmpfs: ") + std::strerror(errno));
        answer('=', work().toUtf8());
    }
    close(pipeEnds[1]);
    QByteArray received;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) received.append(buffer, qsizetype(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (received.startsWith('=')) return {QString::fromUtf8(received.mid(1)), {}};
    if (received.startsWith('!')) return {std::nullopt, QString::fromUtf8(received.mid(1))};
    return {std::nullopt, QStringLiteral("the child ended without an answer (status %1)").arg(status)};
}

}  // namespace norvex::testing
