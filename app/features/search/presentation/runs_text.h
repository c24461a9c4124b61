#pragma once

// A paragraph laid out once per width with QTextLayout: its own face, size and line height, a
// fixed direction, and runs drawn on the highlight colour or in the marker colour of the theme in
// force. The text is plain: nothing in it is read as markup. Search result cards draw verses and
// matched texts with it; the screens' help texts use it for their line height.

#include "core/ui/text_style.h"

#include <QAccessible>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace norvex {

struct Theme;
struct ModeTokens;

// Which colour of the theme's tokens a part of the text takes.
enum class RunsColour { ink, muted, goldText, error };

struct RunsTextSpec {
    QString text;
    // The face and size (before the theme's text scale); its colour and height are not read.
    TextStyle style;
    double lineHeight = 1.5;  // a multiple of the size
    Qt::LayoutDirection direction = Qt::LeftToRight;
    Qt::Alignment alignment = Qt::AlignLeading;  // logical: leading follows `direction`
    RunsColour colour = RunsColour::ink;
    // Ranges (start, length) drawn on the highlight colour, and one drawn in the marker colour.
    QList<std::pair<int, int>> highlighted{};
    std::pair<int, int> marker{0, 0};
    QAccessible::Role role = QAccessible::StaticText;
};

class RunsText : public QWidget {
    Q_OBJECT
public:
    explicit RunsText(RunsTextSpec spec, QWidget* parent = nullptr);

    const RunsTextSpec& spec() const { return spec_; }
    const QString& text() const { return spec_.text; }
    // Replaces the text (the rest of the spec stays).
    void setText(const QString& text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

    static QColor colourOf(const ModeTokens& tokens, const Theme& theme, RunsColour colour);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    struct Laid {
        int width = -1;
        double scale = 0;
        QString family;
        std::unique_ptr<QTextLayout> layout;
        double height = 0;
    };
    const Laid& laidOut(int width) const;

    RunsTextSpec spec_;
    mutable Laid laid_;
};

}  // namespace norvex
