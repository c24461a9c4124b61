/*
 * Shows the reading tools either as labelled buttons that wrap or as a compact row of small faces.
 * Both forms come from the same list, which `toolList` derives afresh from the current inputs and
 * actions. `setInputs` then either updates the existing widgets in place or builds a new body when
 * the set or kind of widgets changes. The in-place path pairs list entries with widgets by
 * position, so the list order and the order of creation must stay the same. Every press goes
 * through a wrapper that runs the shared `before` callback ahead of the tool's own action.
 */
#include "features/mushaf/presentation/reading_tools.h"

#include "core/ui/fonts/font_families.h"
#include "core/ui/kit/hover_halo.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/wrap_box.h"
#include "features/mushaf/presentation/control_parts.h"
#include "features/mushaf/presentation/reader_controls_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace norvex {

struct ReadingTools::Tool {
    // Becomes the widget's object name and must start with "tool-", or `tools` will not find the
    // widget and `refresh` will pair the rest wrongly.
    QString key;
    QString icon;          // the compact face
    QString labelledIcon;  // the labelled button's icon
    QString letter;        // drawn instead of the compact icon when set
    QString label;
    bool on = false;
    std::function<void()> action;
    // Left empty for a tool without a long press; the compact row then does not enable the
    // gesture.
    std::function<void()> longPress;
};

namespace {

constexpr int kFaceWidth = 34;
constexpr int kFaceHeight = 28;
// The pointer's target around the small face: a whole 40 × 40, whatever the face's size.
constexpr int kHitSide = 40;

// The face of a compact tool: a small outlined button with an icon or a letter, centred in its
// larger hit area.
class ToolFace : public QWidget {
public:
    ToolFace(QString icon, QString letter) : icon_(std::move(icon)), letter_(std::move(letter)) {
        setFixedSize(kHitSide, kHitSide);
    }
    QSize sizeHint() const override { return {kHitSide, kHitSide}; }
    void set(const QString& icon, bool on) {
        // Spares a repaint when nothing changed. The letter is fixed at construction, so it is not
        // compared.
        if (icon == icon_ && on == on_) return;
        icon_ = icon;
        on_ = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The colours are looked up at each paint and not stored, so the next repaint picks up a
        // changed mode.
        const ModeTokens& tokens = tokensAt(this);
        const QColor face = on_ ? tokens.control : tokens.muted;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = tokens.control;
        fill.setAlphaF(0.12);
        p.setBrush(on_ ? QBrush(fill) : Qt::NoBrush);
        p.setPen(QPen(on_ ? tokens.control : tokens.border, 1.2));
        // Centred in the 40 × 40 hit area, the box starts at 3,6. The 1 px inset in the next line
        // leaves room for the 1.2 px outline, which would otherwise be cut by the box's edge.
        const QRectF box((width() - kFaceWidth) / 2.0, (height() - kFaceHeight) / 2.0, kFaceWidth, kFaceHeight);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 8, 8);
        // A set letter wins over the icon, which is empty for such a tool.
        if (letter_.isEmpty()) {
            paintIcon(p, QRectF((width() - 18) / 2.0, (height() - 18) / 2.0, 18, 18), icon_, face);
            return;
        }
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(16);
        drawKitText(p, box, letter_, f, face, isRtl(this), Qt::AlignCenter);
    }

private:
    QString icon_;
    QString letter_;
    bool on_ = false;
};

}  // namespace

ReadingTools::ReadingTools(ReadingToolsActions actions, const ReadingToolsInputs& inputs, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), inputs_(inputs) {
    setObjectName(QStringLiteral("reading-tools"));
    build();
}

// The order here is the order on screen and the one `refresh` relies on. Only the tajweed tool is
// optional, so the list has four or five entries, with focus last.
QList<ReadingTools::Tool> ReadingTools::toolList() const {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    const ReadingToolsInputs& in = inputs_;
    const QString touch = in.touchReadingOn ? QStringLiteral("touch_app") : QStringLiteral("touch_app_outlined");
    QList<Tool> list{
        {QStringLiteral("tool-touch"),
         QStringLiteral("touch_app_outlined"),
         touch,
         {},
         l10n.pick(reader_controls_texts::touchReading),
         in.touchReadingOn,
         actions_.touchReading,
         {}},
        {QStringLiteral("tool-listen"),
         QStringLiteral("headphones_outlined"),
         QStringLiteral("headphones_outlined"),
         {},
         l10n.pick(reader_controls_texts::listenFromTop),
         in.listening,
         actions_.listen,
         {}},
        {QStringLiteral("tool-recite"),
         QStringLiteral("visibility_off_outlined"),
         QStringLiteral("visibility_off_outlined"),
         {},
         l10n.pick(reader_controls_texts::reciteMode),
         in.recitationOn,
         actions_.recitation,
         {}},
    };
    // This tests whether a value is present, not the value itself: an unset `tajweedOn` leaves the
    // tool out, while one holding false shows it switched off.
    if (in.tajweedOn)
        list.append({QStringLiteral("tool-tajweed"),
                     {},
                     QStringLiteral("palette_outlined"),
                     l10n.pick(reader_controls_texts::tajweedLetter),
                     l10n.pick(reader_controls_texts::tajweed),
                     *in.tajweedOn,
                     actions_.tajweed,
                     in.labelled ? std::function<void()>{} : actions_.tajweedLegend});
    const QString focusIcon = in.focusOn ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen");
    list.append({QStringLiteral("tool-focus"),
                 focusIcon,
                 focusIcon,
                 {},
                 l10n.pick(in.focusOn ? reader_controls_texts::exitFocus : reader_controls_texts::focusMode),
                 in.focusOn,
                 actions_.focus,
                 {}});
    return list;
}

// Replaces the whole body, so it is for the first build and for changes `refresh` cannot express.
// Widget pointers from an earlier `tools` call must not be kept across it.
void ReadingTools::build() {
    if (body_) {
        // A tool of the old set may be the one whose press led here: it goes after this event.
        body_->hide();
        body_->deleteLater();
    }
    const QList<Tool> list = toolList();
    const auto run = [this](const std::function<void()>& action) {
        return [this, action] {
            // The container (a dialog) may close and delete these tools in `before`: the action
            // is copied first.
            const std::function<void()> copy = action;
            const std::function<void()> before = actions_.before;
            // From here on only the two local copies are used, never `this`. Either callback may
            // be empty and is then skipped.
            if (before) before();
            if (copy) copy();
        };
    };
    if (inputs_.labelled) {
        auto* wrap = new WrapBox(8, 8, this);
        for (const Tool& tool : list) {
            auto* button = new KitButton(ButtonKind::filled, tool.label);
            button->setObjectName(tool.key);
            button->setIconName(tool.labelledIcon);
            setAccessibleChecked(button, tool.on);
            connect(button, &QAbstractButton::clicked, this, run(tool.action));
            wrap->add(button);
        }
        body_ = wrap;
    } else {
        body_ = new QWidget(this);
        auto* row = new QHBoxLayout(body_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        for (const Tool& tool : list) {
            // The tajweed letter stands a little apart from the first three.
            if (!tool.letter.isEmpty()) row->addSpacing(6);
            auto* halo = new HoverHalo(new ToolFace(tool.icon, tool.letter), 20);
            halo->setObjectName(tool.key);
            halo->setToolTip(tool.label);
            setAccessibleRole(halo, QAccessible::Button);
            halo->setAccessibleName(tool.label);
            setAccessibleChecked(halo, tool.on);
            // The face is the halo's first widget child, which the unchecked cast depends on. It
            // is created switched off, so its real state has to be set here.
            static_cast<ToolFace*>(halo->findChild<QWidget*>())->set(tool.icon, tool.on);
            connect(halo, &HoverHalo::tapped, this, run(tool.action));
            if (tool.longPress) {
                halo->setLongPressEnabled(true);
                // A long press takes the same path as a tap, `before` included.
                connect(halo, &HoverHalo::longPressed, this, run(tool.longPress));
            }
            row->addWidget(halo);
        }
    }
    // The body sits in no layout of this widget, so its geometry is set by hand, here and in
    // `resizeEvent`.
    body_->setGeometry(rect());
    // A child created after its parent is already on screen stays hidden until it is shown
    // explicitly.
    body_->show();
    // The new body may have another size hint, and the surrounding layout has to ask for it again.
    updateGeometry();
}

void ReadingTools::setInputs(const ReadingToolsInputs& inputs) {
    if (inputs == inputs_) return;
    // The shape is the kind of widget and their number. Going from false to true in `tajweedOn`
    // keeps it and refreshes; going from unset to false adds a fifth tool and rebuilds.
    const bool sameShape =
        inputs.labelled == inputs_.labelled && inputs.tajweedOn.has_value() == inputs_.tajweedOn.has_value();
    // Stored before either path runs, because both read `inputs_` through `toolList`.
    inputs_ = inputs;
    if (sameShape)
        refresh();
    else
        build();
}

// Rewrites texts, icons and checked states but leaves the signal connections alone. That holds
// because the actions are fixed at construction, and the one long press that depends on an input
// depends on `labelled`, which forces a rebuild.
void ReadingTools::refresh() {
    const QList<Tool> list = toolList();
    const QList<QWidget*> widgets = tools();
    for (int i = 0; i < list.size() && i < widgets.size(); ++i) {
        const Tool& tool = list[i];
        QWidget* widget = widgets[i];
        setAccessibleChecked(widget, tool.on);
        if (auto* button = qobject_cast<KitButton*>(widget)) {
            button->setText(tool.label);
            button->setIconName(tool.labelledIcon);
            button->setAccessibleName(tool.label);
        } else {
            widget->setToolTip(tool.label);
            widget->setAccessibleName(tool.label);
            // Unlike in `build`, the cast is checked, so a widget without a face simply keeps its
            // look.
            if (auto* face = dynamic_cast<ToolFace*>(widget->findChild<QWidget*>())) face->set(tool.icon, tool.on);
        }
    }
}

QList<QWidget*> ReadingTools::tools() const {
    QList<QWidget*> out;
    if (!body_) return out;
    // Looks at direct children only, in the order they were added. The name prefix and the widget
    // cast leave out the row's layout, which is also a child object of the body.
    for (QObject* child : body_->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && widget->objectName().startsWith(u"tool-"))
            out.append(widget);
    return out;
}

QSize ReadingTools::sizeHint() const {
    return body_ ? body_->sizeHint() : QSize();
}

int ReadingTools::heightForWidth(int width) const {
    // A body whose height depends on its width, as with wrapping buttons, is asked directly;
    // otherwise the hint's height holds for every width.
    return body_ && body_->hasHeightForWidth() ? body_->heightForWidth(width) : sizeHint().height();
}

void ReadingTools::resizeEvent(QResizeEvent*) {
    if (body_) body_->setGeometry(rect());
}

void ReadingTools::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new language changes the texts but not the set of tools, so the widgets can stay.
    if (event->type() == QEvent::LocaleChange) refresh();
}

}  // namespace norvex
