#pragma once

// The text field of the kit: an outlined box with a label on its edge (or inside it while the
// field is empty and unfocused), an optional hint, and a line under the box for a helper or an
// error text and a character counter. Every edit the user makes passes, in this order, a
// character filter, a length limit and a fix-up, so a typed or pasted text never holds what the
// field refuses. Enter emits `submitted`.

#include "core/ui/text_style.h"
#include "core/ui/ui_look.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace norvex {

struct Theme;

class KitTextField : public QWidget {
    Q_OBJECT
public:
    // Gives the new text for an edited text; it keeps the length, so the caret and the
    // selection stay where they were.
    using Fixup = std::function<QString(const QString&)>;

    explicit KitTextField(const QString& label = {}, QWidget* parent = nullptr);

    QString text() const;
    // Sets the text as the program's own (the pipeline does not run), caret at its end.
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return edit_; }

    const QString& label() const { return label_; }
    void setLabel(const QString& label);
    // The narrowest width at which the label shows whole, floating over the box's edge.
    int wholeLabelWidth() const;
    void setHint(const QString& hint);
    const QString& helperText() const { return helper_; }
    void setHelperText(const QString& text);
    // Shown in place of the helper, in the error colour, with the outline in that colour too;
    // empty: no error.
    const QString& errorText() const { return error_; }
    void setErrorText(const QString& text);

    // Characters that may be typed or pasted; every other one is dropped. None: all pass.
    void setCharacterFilter(std::function<bool(QChar)> allowed);
    // At most this many characters (0: no limit). A full field refuses more typing; a paste is
    // cut at the limit.
    void setMaxLength(int length);
    int maxLength() const { return maxLength_; }
    // Shows "n/limit" at the end of the line under the box (only with a limit).
    void setShowCounter(bool on);
    void setFixup(Fixup fixup);

    // The text's style (the theme's body-large in the look's ink unless set) and alignment.
    void setTextStyle(std::function<TextStyle(const Theme&)> style);
    void setAlignment(Qt::Alignment alignment);
    // Lines kept free under the box even while there is no helper or error text, so that an
    // error appearing does not move what lies below.
    void setReservedSupportLines(int lines);
    // An icon inside the box on the start side (a search field's magnifier); empty: none.
    void setLeadingIcon(const QString& icon);
    const QString& leadingIcon() const { return leadingIcon_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void textChanged(const QString& text);
    void submitted();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Snapshot {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    void onEdited(const QString& text);
    void remember();
    void restyle();
    void syncHint();
    void updateLabelTip();
    int boxHeight() const;
    int supportHeight(int width) const;
    QString supportText() const;
    QString counterText() const;
    bool floating() const;
    int startInset() const;
    void placeEdit();

    QLineEdit* edit_ = nullptr;
    QString label_;
    QString hint_;
    QString helper_;
    QString error_;
    std::function<bool(QChar)> allowed_;
    int maxLength_ = 0;
    bool counter_ = false;
    Fixup fixup_;
    std::function<TextStyle(const Theme&)> style_;
    int reservedLines_ = 0;
    QString leadingIcon_;
    Snapshot last_;
    bool applying_ = false;
    TextStyle appliedStyle_;
    UiLook appliedLook_;
};

}  // namespace norvex
