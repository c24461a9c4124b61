#pragma once

// The two small bars at the top of the reading screen: multi-select (a hint with the number of
// selected verses, and Done) and word pick (a hint and Cancel). Both texts are live regions.

#include <QWidget>

#include <functional>

class QLabel;

namespace norvex {

class KitButton;

// A floating rounded surface in "paper" that holds one row.
class FloatingBarSurface : public QWidget {
public:
    explicit FloatingBarSurface(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override;
};

class MultiSelectBar : public FloatingBarSurface {
    Q_OBJECT
public:
    MultiSelectBar(qint64 count, std::function<void()> onDone, QWidget* parent = nullptr);
    // A new count; the text is announced when it changes.
    void setCount(qint64 count);
    void setOnDone(std::function<void()> onDone) { onDone_ = std::move(onDone); }
    QString text() const;
    KitButton* doneButton() const { return done_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    qint64 count_;
    std::function<void()> onDone_;
    QLabel* label_ = nullptr;
    KitButton* done_ = nullptr;
};

class WordPickBar : public FloatingBarSurface {
    Q_OBJECT
public:
    WordPickBar(std::function<void()> onCancel, QWidget* parent = nullptr);
    void setOnCancel(std::function<void()> onCancel) { onCancel_ = std::move(onCancel); }
    QString text() const;
    KitButton* cancelButton() const { return cancel_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();
    std::function<void()> onCancel_;
    QLabel* label_ = nullptr;
    KitButton* cancel_ = nullptr;
};

}  // namespace norvex
