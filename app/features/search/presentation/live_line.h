#pragma once

// A status line read out when it changes: a plain-text label whose accessible name is its text,
// and which tells assistive technology each time that text is replaced. Every summary, note and
// download status of the search screen is one.

#include "core/ui/kit/kit_label.h"

namespace norvex {

class LiveLine : public KitLabel {
    Q_OBJECT
public:
    LiveLine(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent = nullptr);

    // Shows `text`; a text other than the one shown is announced.
    void setLiveText(const QString& text);
    // How many times a change was announced.
    int announcements() const { return announcements_; }

private:
    int announcements_ = 0;
};

// The muted style of summaries and notes.
TextStyle mutedLineStyle(const Theme& theme);

}  // namespace norvex
