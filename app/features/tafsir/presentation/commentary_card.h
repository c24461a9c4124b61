#pragma once

// One built-in commentary or translation of a verse: a card with the edition's name, copy and
// share buttons, the text (justified, or stretched with kashida for a right-to-left edition when
// the setting asks for it), its footnotes and its credit line. A text longer than eight lines is
// folded to exactly the height of its first eight lines as drawn, with "Read more" under it.
//
// The card shows plain text only. Copy always takes the stored text, never the stretched one.

#include "core/db/content/content_tables.h"
#include "core/ui/kit/share_text.h"
#include "features/tafsir/presentation/commentary_card_rules.h"

#include <QWidget>

#include <optional>

namespace norvex {

class KitButton;
class KitIconButton;
class RunText;

struct CommentaryCardInputs {
    CommentaryEditionRow edition;
    CommentaryRow commentary;
    std::optional<SourceRow> credits{};
    CommentaryTextSettings settings{};
    // Where a share goes (the program's text-sharing service).
    ShareTextOperation share{};
};

// The text of a card, folded after a number of lines, with the button that folds and unfolds it.
class FoldedBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFoldedLines = 8;
    FoldedBody(RunText* text, QWidget* parent);
    RunText* text() const { return text_; }
    KitButton* toggle() const { return toggle_; }
    bool expanded() const { return expanded_; }
    // True when the text takes more than the folded lines at `width`.
    bool folds(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    int textBoxHeight(int width) const;
    void place();
    void retitle();
    RunText* text_;
    KitButton* toggle_;
    bool expanded_ = false;
};

class CommentaryCard : public QWidget {
    Q_OBJECT
public:
    explicit CommentaryCard(CommentaryCardInputs inputs, QWidget* parent = nullptr);

    const CommentaryCardInputs& inputs() const { return inputs_; }
    // Redraws the text in the new settings; the fold stays as it was.
    void setSettings(const CommentaryTextSettings& settings);

    FoldedBody* body() const { return body_; }
    RunText* footnotes() const { return footnotes_; }
    QWidget* credit() const { return credit_; }
    KitIconButton* copyButton() const { return copy_; }
    KitIconButton* shareButton() const { return share_; }

    // The copy button's and the share button's work.
    void copyText();
    QFuture<void> shareText();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void build();
    QString editionName() const;
    CommentaryCardInputs inputs_;
    FoldedBody* body_ = nullptr;
    RunText* footnotes_ = nullptr;
    QWidget* credit_ = nullptr;
    KitIconButton* copy_ = nullptr;
    KitIconButton* share_ = nullptr;
};

}  // namespace norvex
