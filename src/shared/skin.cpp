/*
 * Gives the application its look and its language. applySkin() installs a style built on Fusion,
 * then the palette, the font, the icon theme and Russian as the default locale. When the style
 * polishes an input field it colours the field and attaches an event filter, which recolours it
 * whenever its read-only state or its "missing" property changes. markMissing() therefore only
 * sets that property and leaves the colours to the filter.
 */
#include "shared/skin.h"

#include "shared/icons.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyleOption>
#include <QToolTip>
#include <QTranslator>

namespace {

constexpr auto kMissingProperty = "missing";
constexpr auto kFontFamily = "Liberation Sans";
constexpr double kFontPoints = 9.5;
constexpr int kFieldHeight = 23;
constexpr int kButtonHeight = 26;
constexpr QPoint kGroupTitleInset(11, 4); ///< the title stands inside the frame
constexpr int kCaptionPadding = 20;       ///< both sides of a button's caption together

constexpr QColor kText(24, 32, 44);
constexpr QColor kDimText(132, 145, 163);
constexpr QColor kWindow(223, 233, 246);
constexpr QColor kButton(226, 235, 247);
constexpr QColor kHighlight(58, 122, 204);

QPalette lightBluePalette()
{
    // This constructor derives the remaining roles, such as the shades of a bevel, from the two
    // colours; those that need another value are set below.
    QPalette palette(kButton, kWindow);
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        // Without a group the colour goes to the active, inactive and disabled groups alike, so
        // the disabled one has to be set after it.
        palette.setColor(role, kText);
        palette.setColor(QPalette::Disabled, role, kDimText);
    }
    palette.setColor(QPalette::PlaceholderText, kDimText);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, skin::kReadOnly);
    palette.setColor(QPalette::AlternateBase, QColor(245, 249, 254));
    palette.setColor(QPalette::ToolTipBase, QColor(250, 252, 255));
    palette.setColor(QPalette::Mid, skin::kBorder);
    palette.setColor(QPalette::Highlight, kHighlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(16, 88, 190));
    palette.setColor(QPalette::LinkVisited, palette.color(QPalette::Link));
    return palette;
}

// The editor inside a spin box or an editable combo box is a QLineEdit too, so it is coloured and
// watched in its own right.
bool isField(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

void colourField(QWidget& field)
{
    // Starting from an empty palette on each call is what removes the colour of a state that has
    // ended.
    QPalette own; // what is not set here is inherited
    // Missing wins over read-only. A combo box has no "readOnly" property, so the lookup yields an
    // invalid value, which counts as false.
    const bool missing = field.property(kMissingProperty).toBool();
    if (missing)
        own.setColor(QPalette::Base, skin::kMissing);
    else if (field.property("readOnly").toBool())
        own.setColor(QPalette::Base, skin::kReadOnly);
    // A disabled field still shows data that is there to be read.
    own.setColor(QPalette::Disabled, QPalette::Text, kText);
    if (auto* combo = qobject_cast<QComboBox*>(&field)) {
        // A combo box without an editor paints its current text in the button's text colour.
        own.setColor(QPalette::Disabled, QPalette::ButtonText, kText);
        // The popup list would inherit the colour of the mark from its combo box. Its white may
        // stay once the mark is gone, as it equals the skin's own Base.
        if (missing) {
            QPalette list;
            list.setColor(QPalette::Base, Qt::white);
            combo->view()->setPalette(list);
        }
    }
    field.setPalette(own);
}

class FieldWatcher final : public QObject {
    bool eventFilter(QObject* field, QEvent* event) override
    {
        // Both events are sent after the new value is in place, so colourField() reads the current
        // state. Setting the palette there raises neither of them, so the filter does not call
        // itself.
        if (event->type() == QEvent::ReadOnlyChange ||
            (event->type() == QEvent::DynamicPropertyChange &&
             static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kMissingProperty))
            colourField(*static_cast<QWidget*>(field));
        // The field has to handle the event as well.
        return false;
    }
};

class SkinStyle final : public QProxyStyle {
public:
    SkinStyle() : QProxyStyle("Fusion") {}

    using QProxyStyle::polish;
    // An override hides the base class's other polish() overloads, for the application and the
    // palette; the using-declaration brings them back.
    void polish(QWidget* widget) override
    {
        QProxyStyle::polish(widget);
        if (isField(widget)) {
            // A widget can be polished more than once; installing the same filter again does not
            // make it run twice.
            widget->installEventFilter(&m_fieldWatcher);
            colourField(*widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        switch (hint) {
        case SH_ComboBox_Popup: // a list below the box, not a menu over it
        case SH_DialogButtonBox_ButtonsHaveIcons:
        case SH_EtchDisabledText:
        // Items are then activated by a double click, even on a desktop that prefers a single one.
        case SH_ItemView_ActivateItemOnSingleClick:
            return false;
        case SH_DialogButtonLayout:
            return QDialogButtonBox::WinLayout;
        case SH_FormLayoutFieldGrowthPolicy:
            return QFormLayout::AllNonFixedFieldsGrow;
        default:
            return QProxyStyle::styleHint(hint, option, widget, result);
        }
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        // Message boxes take their icons from here; the question mark still comes from the base
        // style.
        switch (icon) {
        case SP_MessageBoxInformation:
            return namedIcon("about");
        case SP_MessageBoxWarning:
            return namedIcon("message-warning");
        case SP_MessageBoxCritical:
            return namedIcon("message-error");
        default:
            return QProxyStyle::standardIcon(icon, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        switch (type) {
        case CT_LineEdit:
        case CT_ComboBox:
        case CT_SpinBox:
            // expandedTo() takes the larger value of either dimension, so the zero leaves the
            // width alone: 80x20 becomes 80x23.
            return size.expandedTo({0, kFieldHeight});
        case CT_PushButton:
            // A caption 50 wide gives a button at least 70 wide and 26 high; one with an icon
            // alone is only held to the height.
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
                button && !button->text.isEmpty())
                return size.expandedTo({contents.width() + kCaptionPadding, kButtonHeight});
            return size.expandedTo({0, kButtonHeight});
        case CT_GroupBox:
            // Makes up for the title's shift to the right in subControlRect(), so that a long
            // title still fits.
            return size + QSize(2 * kGroupTitleInset.x(), 0);
        default:
            return size;
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        // The check box moves together with the label, which keeps their distance. Qt also uses
        // this rectangle to test clicks, so the area that reacts moves along.
        const bool title =
            control == CC_GroupBox && (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox);
        return title ? rect.translated(kGroupTitleInset) : rect;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        // For the frame of a status bar item neither branch applies, so none is drawn.
        if (element == PE_FrameGroupBox)
            drawGroupFrame(*painter, option->rect);
        else if (element != PE_FrameStatusBarItem)
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Fusion marks the focus of a button as it marks the default one, and in a dialog the button with the
    // focus is the default one too: a dotted frame within tells the focus apart.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButton && (option->state & State_HasFocus))
            drawFocusMark(*painter, option->rect, option->palette);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        // The options arrive as const, so a changed copy is passed on. The casts check the
        // option's type and give null for other controls, which are drawn unchanged.
        if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option)) {
            QStyleOptionComboBox asField = *combo; // every combo box looks like a field, none like a button
            asField.editable = true;
            QProxyStyle::drawComplexControl(control, &asField, painter, widget);
        } else if (const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option)) {
            QStyleOptionGroupBox headed = *group;
            headed.palette.setColor(QPalette::WindowText, skin::kHeading);
            QProxyStyle::drawComplexControl(control, &headed, painter, widget);
        } else {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
    }

private:
    /// A line with a white veil within. The veil is laid in bands of a few lines: Qt hands a translucent fill
    /// of a hundred lines or more to a pool of painting threads, and starting those held up the login, the
    /// first window shown, by a millisecond and a half.
    static void drawGroupFrame(QPainter& painter, const QRect& frame)
    {
        constexpr double kRadius = 3;
        constexpr QColor kVeil(255, 255, 255, 90);
        constexpr int kBandLines = 16;
        const QRectF outline = QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kVeil);
        // Draws the whole shape again for every band and lets the clip cut out its 16 lines. Bands
        // must not overlap, or the translucent white would be laid on twice: a frame of 40 lines
        // from 0 gets them at 0, 16 and 32.
        for (int top = frame.top(); top <= frame.bottom(); top += kBandLines) {
            // Clips intersect, so without restoring the previous one the second band would be left
            // with an empty area.
            painter.save();
            painter.setClipRect(QRect(frame.left(), top, frame.width(), kBandLines), Qt::IntersectClip);
            painter.drawRoundedRect(outline, kRadius, kRadius);
            painter.restore();
        }
        painter.setPen(skin::kBorder.lighter(110));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(outline, kRadius, kRadius);
        painter.restore();
    }

    FieldWatcher m_fieldWatcher;
};

} // namespace

void drawFocusMark(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    constexpr int kInset = 3;
    painter.save();
    // The caller may have antialiasing on, as the ribbon's tabs do, and that would blur dots at
    // whole coordinates over two pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(palette.color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The additional 1 offsets the pen's extra pixel at the right and bottom. In a width of 100
    // the line runs from 3 to 96, leaving 3 pixels on either side.
    painter.drawRect(rect.adjusted(kInset, kInset, -kInset - 1, -kInset - 1));
    painter.restore();
}

namespace {

void speakRussian()
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    QLocale::setDefault(russian);
    // Installing a translator does not pass on its ownership, and it must live as long as its
    // texts are used, so the application is its parent.
    auto* translator = new QTranslator(qApp);
    // Looks for Qt's own texts, such as the captions of standard buttons; if they are not found,
    // those stay untranslated.
    if (translator->load(russian, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

void applySkin()
{
    // A repeated call ends here, so the search paths and the translator are not added twice. The
    // application object must already exist.
    if (dynamic_cast<SkinStyle*>(QApplication::style()))
        return;
    // The application takes ownership of the style. It comes before the palette, as a new style
    // can bring its standard palette with it.
    QApplication::setStyle(new SkinStyle);
    QApplication::setPalette(lightBluePalette());
    // Tooltips keep a palette of their own.
    QToolTip::setPalette(QApplication::palette());

    QFont font(kFontFamily);
    font.setPointSizeF(kFontPoints);
    QApplication::setFont(font);

    // Qt's own paths stay in front and are searched first.
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() +
                               QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons",
                                                         QStandardPaths::LocateDirectory));
    QIcon::setThemeName("breeze");
    speakRussian();
}

void markMissing(QWidget& field, bool missing)
{
    // An unchanged state sends no event and causes no recolouring. A property that was never set
    // reads as false, so clearing a field without a mark does nothing.
    if (field.property(kMissingProperty).toBool() != missing)
        field.setProperty(kMissingProperty, missing);
}

QString helpStyleSheet()
{
    // Colours are spelled out here: #dfe9f6 is kWindow (223, 233, 246), so a change of that
    // constant has to be repeated in the text.
    return R"(
        h1 { color: #15428b; font-size: x-large; }
        h2 { color: #15428b; font-size: large; margin-top: 16px; }
        p, li { line-height: 120%; }
        li { margin-bottom: 3px; }
        th { background: #dfe9f6; text-align: left; }
        td, th { padding: 4px 8px; }
        table { border-collapse: collapse; border-color: #a0b8d8; border-style: solid; }
    )";
}
