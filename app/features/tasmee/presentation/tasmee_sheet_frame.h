#pragma once

// The frame and section heading every recitation sheet shares, and how the session's sheets
// open: a modal bottom sheet holding a frame in the current look, whose content closes it.

#include <QFuture>
#include <QList>
#include <QVariant>
#include <QWidget>

namespace norvex {

// A surface of the look, centred, at most `maxWidth` wide and as tall as its content, with the
// top corners rounded, a drag handle, in the makhtuta look an ornamental band, then the
// children stretched to the width, scrolling when too tall.
class TasmeeSheetFrame final : public QWidget {
    Q_OBJECT
public:
    TasmeeSheetFrame(const QList<QWidget*>& children, int maxWidth = 560, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* surface_ = nullptr;
};

// A bold heading in the accent text colour, announced as a heading, with a small gap below.
QWidget* tasmeeSectionLabel(const QString& text, QWidget* parent = nullptr);

// Opens `content` (reparented) in a bottom sheet over `context`, wrapped in the look theme;
// the future gives what the content closed it with (none when dismissed).
QFuture<QVariant> openTasmeeSheet(QWidget* context, QWidget* content, const QString& key);
// Closes the sheet holding `inside` with `value`; nothing when there is none.
void closeTasmeeSheet(QWidget* inside, const QVariant& value = {});

}  // namespace norvex
