#pragma once

// Opening the installed packs of a catalogue, shared by the commentary and the book providers:
// each entry whose ".installed" marker exists has its "book.db" opened; one that fails to open
// (damaged, of another format) is left out without a message. Nothing is opened, and no
// database touched, for an entry that is not installed. The packs opened are closed when the
// provider that asked for them is disposed (a rebuild after an install or a delete included).

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/providers/provider_container.h"
#include "features/mushaf/packs/page_pack_installer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFuture>
#include <QList>

#include <memory>
#include <utility>
#include <vector>

namespace norvex {

template <typename Pack, typename Spec>
using OpenedPacks = QList<std::pair<std::shared_ptr<Pack>, Spec>>;

template <typename Pack, typename Spec>
QFuture<OpenedPacks<Pack, Spec>> openInstalledPacks(Ref& ref, const QString& packsDir, const QList<Spec>& specs) {
    using Slots = std::vector<std::shared_ptr<Pack>>;
    auto opened = std::make_shared<Slots>(specs.size());
    ref.onDispose([opened] {
        for (const std::shared_ptr<Pack>& pack : *opened)
            if (pack) pack->close();
    });
    FutureGather gather(QCoreApplication::instance());
    for (qsizetype i = 0; i < specs.size(); ++i) {
        const PagePackInstaller installer{packsDir, asPagePack(specs[i])};
        if (!installer.isInstalled()) continue;
        const QString file = QDir(installer.directory()).filePath(QStringLiteral("book.db"));
        QFuture<std::shared_ptr<Pack>> settled =
            Pack::open(file) | thenOn(QCoreApplication::instance(), [](QFuture<std::shared_ptr<Pack>> done) {
                try {
                    return done.result();
                } catch (...) {
                    return std::shared_ptr<Pack>();  // left out of the list
                }
            });
        gather.add(settled, [opened, i](const std::shared_ptr<Pack>& pack) { (*opened)[i] = pack; });
    }
    return gather.finish([opened, specs] {
        OpenedPacks<Pack, Spec> packs;
        for (qsizetype i = 0; i < specs.size(); ++i)
            if ((*opened)[i]) packs.append({(*opened)[i], specs[i]});
        return packs;
    });
}

}  // namespace norvex
