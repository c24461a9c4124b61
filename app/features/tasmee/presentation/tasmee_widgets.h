#pragma once

// The small pieces the recitation views share: the banner that asks for a correction or shows a
// verse's result, the round labelled button, and the accuracy ring.

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace norvex {

class KitButton;

// A rounded box tinted with `colour`, its icon, its text (at most four lines) and an optional
// compact action. Assistive technology reads it as one live region.
class TasmeeBanner final : public QWidget {
    Q_OBJECT
public:
    TasmeeBanner(QColor colour, QString icon, const QString& text, std::optional<QString> actionLabel = std::nullopt,
                 std::function<void()> onAction = {}, QWidget* parent = nullptr);

    void setContent(QColor colour, QString icon, const QString& text);
    QString text() const;
    KitButton* action() const { return action_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_;
    QString icon_;
    QLabel* text_ = nullptr;
    KitButton* action_ = nullptr;
};

// A circle of diameter `size` holding the icon, with the label under it. Without a press action
// the button is shown faded and does nothing.
class TasmeeRoundButton final : public QAbstractButton {
    Q_OBJECT
public:
    TasmeeRoundButton(QString icon, const QString& label, bool primary, int size, QWidget* parent = nullptr);

    void setFace(QString icon, const QString& label);
    // None disables the button.
    void setOnPressed(std::function<void()> onPressed);
    const QString& iconName() const { return icon_; }
    bool primary() const { return primary_; }
    int diameter() const { return size_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString icon_;
    bool primary_;
    int size_;
    std::function<void()> onPressed_;
};

// The accuracy ring: percent ÷ 100 around a ring with the percent inside, and beside it the
// label ("Accuracy" or "Verse n") and the caption.
class VerseRing final : public QWidget {
    Q_OBJECT
public:
    VerseRing(qint64 ayah, std::optional<int> percent, bool whole, int size, QWidget* parent = nullptr);

    void setValues(qint64 ayah, std::optional<int> percent, bool whole);
    std::optional<int> percent() const { return percent_; }
    // The ring's colour: `skipped` below 90, else the primary (handasi) or accent colour.
    QColor ringColour() const;
    QString label() const;
    QString caption() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void updateName();
    qint64 ayah_;
    std::optional<int> percent_;
    bool whole_;
    int size_;
};

}  // namespace norvex
