#pragma once

// A plan service that keeps what the screens ask of it instead of touching any plan: the reading
// it is told of, the reader's sessions and the links it is asked to route. Route answers are
// given at once, or held until the test gives them (to see what a screen does with a late one).

#include "features/khatma/services/khatma_service.h"

#include <QPromise>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace norvex::testing {

class RecordingKhatma : public KhatmaService {
public:
    struct RouteAsked {
        QUrl link;
        std::optional<EntryPoint> entry;
        bool operator==(const RouteAsked&) const = default;
    };

    QList<IntervalSet> credited;
    // What came with each credited reading.
    struct Reading {
        std::optional<QString> edition;
        EntryPoint entry = EntryPoint::other;
        QString mode;
        bool operator==(const Reading&) const = default;
    };
    QList<Reading> readings;
    struct PageRead {
        PageCredit credit;
        EntryPoint entry;
        bool operator==(const PageRead&) const = default;
    };
    QList<PageRead> pagesRead;
    QList<SessionRecord> sessions;
    QList<RouteAsked> routesAsked;
    // The answer to every route question.
    std::optional<QString> route = QStringLiteral("/khatma");
    // While true, answers wait until `answerHeldRoutes`.
    bool holdRoutes = false;

    QFuture<void> recordReading(const QString&, const IntervalSet& ranges, const QDateTime&, SessionSource,
                                const std::optional<QString>& edition, EntryPoint entry, const QString& mode) override {
        credited.append(ranges);
        readings.append({edition, entry, mode});
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> recordPageRead(const PageCredit& credit, EntryPoint entry) override {
        pagesRead.append({credit, entry});
        return QtFuture::makeReadyFuture();
    }
    QFuture<void> saveReaderSession(const SessionRecord& s, EntryPoint) override {
        sessions.append(s);
        return QtFuture::makeReadyFuture();
    }
    QFuture<std::optional<QString>> routeForLink(const QUrl& link, std::optional<EntryPoint> entry) override {
        routesAsked.append({link, entry});
        if (!holdRoutes) return QtFuture::makeReadyFuture(route);
        auto promise = std::make_shared<QPromise<std::optional<QString>>>();
        promise->start();
        held_.push_back(promise);
        return promise->future();
    }
    void answerHeldRoutes() {
        for (const auto& promise : held_) {
            promise->addResult(route);
            promise->finish();
        }
        held_.clear();
    }

private:
    std::vector<std::shared_ptr<QPromise<std::optional<QString>>>> held_;
};

}  // namespace norvex::testing
