#pragma once

// A value of the run read once, off the UI thread, and kept. While the read runs there is no
// value; a read that fails leaves its error and no value. `changed` is sent once, when the read
// has ended either way.

#include "core/async/change_notifier.h"
#include "core/async/when_finished.h"

#include <QFuture>
#include <QString>

#include <exception>
#include <optional>

namespace norvex {

template <typename T>
class LoadedOnce : public ChangeNotifier {
public:
    explicit LoadedOnce(QFuture<T> load) {
        whenFinished(load, this, [this](QFuture<T> done) {
            loading_ = false;
            try {
                value_ = done.result();
            } catch (const std::exception& failure) {
                error_ = QString::fromUtf8(failure.what());
            }
            Q_EMIT changed();
        });
    }

    bool loading() const { return loading_; }
    const std::optional<T>& value() const { return value_; }
    const QString& error() const { return error_; }

private:
    bool loading_ = true;
    std::optional<T> value_;
    QString error_;
};

}  // namespace norvex
