/*
 * Provides input widgets for fonts and numbers, a floating toolbar that holds some of them, and
 * the placing of a context menu. Values go one way into the boxes, through StepBox::show and
 * showInBox, and both leave alone a text that the user is still typing. StepBox sends values back
 * through its applied signal and does not change its own text. The toolbar watches the mouse
 * presses of the whole application, but only from being shown until it is hidden.
 */
#include "editor/frame/controls.h"

#include "editor/galleries/gallery_data.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace editor {

namespace {

constexpr int kFacePoints = 11;

/// Each face in itself; the headings in bold on grey.
class FaceDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        // A heading is known only by the missing selectable flag, which addHeading leaves out.
        const bool heading = !(index.flags() & Qt::ItemIsSelectable);
        const bool selected = option.state & QStyle::State_Selected;
        QFont font = option.font;
        if (heading) {
            painter->fillRect(option.rect, QColor(221, 231, 238));
            font.setBold(true);
        } else {
            if (selected)
                painter->fillRect(option.rect, option.palette.highlight());
            // The item's text serves as the family name, so a row of the list must hold nothing
            // but the name.
            font = QFont(index.data().toString(), kFacePoints);
        }
        painter->setFont(font);
        painter->setPen(selected && !heading ? option.palette.highlightedText().color()
                                             : option.palette.text().color());
        painter->drawText(option.rect.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data().toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // One height for all rows, whatever the metrics of the faces drawn in them.
        return {QStyledItemDelegate::sizeHint(option, index).width(), 26};
    }
};

/// Enumerated once for the whole run.
const QStringList& systemFaces()
{
    // A font installed while the program runs is therefore not listed until the next start.
    static const QStringList faces = QFontDatabase::families();
    return faces;
}

void addHeading(QStandardItemModel& model, const QString& text)
{
    auto* heading = new QStandardItem(text);
    heading->setFlags(Qt::ItemIsEnabled);
    model.appendRow(heading);
}

} // namespace

StepBox::StepBox(std::function<int(const QString&)> parse, int step) : m_parse(std::move(parse)), m_step(step)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // textEdited comes from the user's typing and not from setText, so a text set by show never
    // counts as typed.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    // This comes on Enter and also when the focus leaves, so without the flag merely passing
    // through the box would apply its value.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (m_typed) {
            // Cleared before the signal, so that a slot which calls show can replace the typed
            // text even while the box has the focus.
            m_typed = false;
            emit applied(m_parse(text()));
        }
    });
}

void StepBox::show(const QString& text)
{
    if (!hasFocus() || !m_typed)
        lineEdit()->setText(text);
}

void StepBox::stepBy(int steps)
{
    m_typed = false;
    // The text is left as it is until the owner calls show with the new value. If the text parses
    // to 100 and the step is 20, two steps down emit 60. A number just typed is the base of the
    // step, and clearing the flag keeps it from being applied again afterwards. No range is
    // applied here.
    emit applied(m_parse(text()) + steps * m_step);
}

QComboBox* createFontFaceBox(int width)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFixedWidth(width);
    auto* model = new QStandardItemModel(box);
    addHeading(*model, "Recently Used Fonts");
    for (const char* recent : {"Arial", "Tahoma"})
        model->appendRow(new QStandardItem(recent));
    addHeading(*model, "All Fonts");
    for (const QString& face : systemFaces())
        model->appendRow(new QStandardItem(face));
    box->setModel(model);
    box->setItemDelegate(new FaceDelegate(box));
    box->view()->setMinimumWidth(290);
    box->setMaxVisibleItems(19);
    // Setting the model may choose a first row, here a heading; -1 leaves the box empty until a
    // face is shown in it.
    box->setCurrentIndex(-1);
    return box;
}

QComboBox* createFontSizeBox(int width)
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFixedWidth(width);
    box->addItems(galleries::fontSizes());
    box->setMaxVisibleItems(16);
    box->setCurrentIndex(-1);
    return box;
}

void showInBox(QComboBox& box, const QString& text)
{
    QLineEdit* edit = box.lineEdit();
    // Typing sets the modified mark and showing a text clears it, so a box that has the focus but
    // was not typed in still follows the caller.
    if (edit && edit->hasFocus() && edit->isModified())
        return;
    if (!edit)
        return;
    edit->setText(text);
    edit->setModified(false);
    edit->setCursorPosition(0); // the beginning of a long name, not its end
}

MiniToolbar::MiniToolbar(QComboBox* face, QComboBox* size, const QList<QAction*>& actions, QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName("miniToolbar");
    setFrameShape(QFrame::StyledPanel);
    // The window that the user works in keeps the focus when the toolbar appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(3, 3, 3, 3);
    rows->setSpacing(2);
    auto* top = new QHBoxLayout;
    auto* bottom = new QHBoxLayout;
    top->addWidget(face);
    top->addWidget(size);
    rows->addLayout(top);
    rows->addLayout(bottom);
    // The first actions go beside the boxes, the rest in the row below.
    for (qsizetype i = 0; i < actions.size(); ++i) {
        auto* button = new QToolButton;
        button->setDefaultAction(actions[i]);
        button->setAutoRaise(true);
        button->setIconSize({16, 16});
        button->setObjectName("mini_" + actions[i]->objectName());
        // An action with a menu opens it on a plain click instead of being triggered.
        if (actions[i]->menu())
            button->setPopupMode(QToolButton::InstantPopup);
        (i < 3 ? top : bottom)->addWidget(button);
    }
    top->addStretch();
    bottom->addStretch();
}

void MiniToolbar::popUp(QPoint screenPoint)
{
    // The size must be settled first, since the place is worked out from the height and width.
    adjustSize();
    QPoint at = screenPoint - QPoint(0, height());
    if (const QScreen* screen = QGuiApplication::screenAt(screenPoint)) {
        const QRect room = screen->availableGeometry();
        // With a screen from 0 to 1919 and a width of 300, a point at 1800 is moved to 1620. The
        // inner max keeps the upper bound from falling below the lower one when the toolbar is
        // wider than the screen, as std::clamp requires.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
        // Near the top edge the toolbar slides down over the point: at y 20 with a height of 60 it
        // would start at -40 and is put at 0.
        at.setY(std::max(at.y(), room.top()));
    }
    move(at);
    show();
    raise();
}

void MiniToolbar::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    QFrame::showEvent(event);
}

void MiniToolbar::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QFrame::hideEvent(event);
}

bool MiniToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // An application filter also sees events of objects that are no widgets, such as windows of
    // the platform layer, so the type is tested before the cast below.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        // Its boxes' lists are windows of their own, but still its.
        bool own = false;
        for (auto* widget = static_cast<QWidget*>(watched); widget && !own; widget = widget->parentWidget())
            own = widget == this;
        if (!own)
            hide();
    }
    // The press is not swallowed: what was clicked still receives it after the toolbar has hidden.
    return QFrame::eventFilter(watched, event);
}

// The menu opens down and to the right of the point, and flips to the other side on an axis where
// it would not fit. On a screen 1080 high, a menu of 300 at y 900 would end at 1200, so it goes to
// 600. Where the other side is too short as well, it starts at the screen's top or left edge.
QPoint contextMenuPlace(QPoint point, QSize menu, const QRect& screen)
{
    QPoint at = point;
    if (at.y() + menu.height() > screen.bottom() + 1)
        at.setY(std::max(screen.top(), point.y() - menu.height()));
    if (at.x() + menu.width() > screen.right() + 1)
        at.setX(std::max(screen.left(), point.x() - menu.width()));
    return at;
}

} // namespace editor
