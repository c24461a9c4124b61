#pragma once

// A multi-line text field for a note: an outlined box in the look's field values holding a plain
// text editor (rich text is never taken, a paste arrives as plain text) with a hint while empty.
// It is as tall as its text between `minLines` and `maxLines`, and scrolls inside beyond that.

#include <QWidget>

class QPlainTextEdit;

namespace norvex {

class NoteField : public QWidget {
    Q_OBJECT
public:
    NoteField(int minLines, int maxLines, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setHint(const QString& hint);
    const QString& hint() const { return hint_; }
    QPlainTextEdit* editor() const { return edit_; }
    // The lines the box is tall enough for now.
    int shownLines() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void textChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restyle();
    int lineHeight() const;
    int textLines() const;
    void fitHeight();

    QPlainTextEdit* edit_;
    QString hint_;
    int minLines_;
    int maxLines_;
};

}  // namespace norvex
