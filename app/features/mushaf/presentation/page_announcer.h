#pragma once

// Announces a text to screen readers politely. Qt 6.4 has no announcement call, so this is an
// invisible live label: its accessible name becomes the text and the accessibility layer is told
// that the name changed, which screen readers read out.

#include <QString>
#include <QWidget>

#include <functional>

namespace norvex {

class PageAnnouncer : public QWidget {
    Q_OBJECT
public:
    explicit PageAnnouncer(QWidget* parent = nullptr);

    // Whether a screen reader is in use (QAccessible::isActive() unless a test says otherwise).
    bool readerActive() const;
    void setReaderActiveForTesting(std::function<bool()> active) { active_ = std::move(active); }

    void announce(const QString& text);

    const QString& lastText() const { return last_; }
    int count() const { return count_; }

private:
    std::function<bool()> active_;
    QString last_;
    int count_ = 0;
};

}  // namespace norvex
