#pragma once

// The multi-line text field of the kit: the frame of KitTextField (label on the edge or resting
// on the first line, hint, helper or error line, character counter) around a plain-text editor
// that grows with its text from a minimum to a maximum number of lines and scrolls beyond. A
// length limit refuses typing into a full field and cuts a paste at the limit (never between
// the two halves of a surrogate pair). Tab moves the focus on; Enter starts a new line.

#include "core/ui/kit/field_frame.h"
#include "core/ui/ui_look.h"

#include <QWidget>

class QPlainTextEdit;

namespace norvex {

class KitTextArea : public QWidget {
    Q_OBJECT
public:
    explicit KitTextArea(const QString& label = {}, QWidget* parent = nullptr);

    QString text() const;
    // Sets the text as the program's own (cut at the limit), caret at its end.
    void setText(const QString& text);
    QPlainTextEdit* editor() const { return edit_; }

    const QString& label() const { return label_; }
    void setLabel(const QString& label);
    void setHint(const QString& hint);
    const QString& helperText() const { return helper_; }
    void setHelperText(const QString& text);
    // Shown in place of the helper, in the error colour, with the outline in that colour too.
    const QString& errorText() const { return error_; }
    void setErrorText(const QString& text);

    // The box is `minLines` lines high at least and grows to `maxLines` (at least minLines).
    void setLineRange(int minLines, int maxLines);
    int minLines() const { return minLines_; }
    int maxLines() const { return maxLines_; }
    // The lines the box shows now, between the two.
    int shownLines() const;

    // At most this many characters (0: no limit).
    void setMaxLength(int length);
    int maxLength() const { return maxLength_; }
    // Shows "n/limit" at the end of the line under the box (only with a limit).
    void setShowCounter(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void textChanged(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onContentsChange(int position, int removed, int added);
    void restyle();
    void syncHint();
    void placeEdit();
    void textMoved();
    // The frame with a box `box` high.
    FieldFrame frame(int box) const;
    // The box's height in the widget as laid out.
    int shownBoxHeight() const;
    double lineHeight() const;
    int textLines(int width) const;
    int boxHeight(int width) const;

    QPlainTextEdit* edit_ = nullptr;
    QString label_;
    QString hint_;
    QString helper_;
    QString error_;
    int minLines_ = 1;
    int maxLines_ = 1;
    int maxLength_ = 0;
    bool counter_ = false;
    bool applying_ = false;
    UiLook appliedLook_;
    // The wrapped line count of the current text at one width, kept until either changes.
    mutable int measuredWidth_ = -1;
    mutable int measuredLines_ = 0;
};

}  // namespace norvex
