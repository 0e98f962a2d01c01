// The ribbon of the editor's main frame: the File menu, the quick access bar and the four tabs.

#include "editor/app/command_line.h"
#include "editor/app/measurements.h"
#include "editor/frame/controls.h"
#include "editor/frame/main_frame.h"
#include "editor/galleries/galleries.h"
#include "editor/view/editor_view.h"
#include "shared/icons.h"
#include "shared/ribbon.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace editor {

namespace {

using enum EditorCommand;

// colouredIcon draws its bar at fixed places within these 16 pixels, so a change of size has to be
// made there as well.
constexpr QSize kSmallIcon(16, 16);
constexpr int kIndentStep = 57;   ///< twips, a tenth of a centimetre
constexpr int kSpacingStep = 120; ///< twips, 6 points

// Makes a flat button that follows its action: text, icon, enabled and checked state come through
// setDefaultAction. The button has no parent yet and gets one from the layout it is put into. Its
// object name is the action's, and menuOf builds the menu's name from it.
QToolButton* smallButton(QAction* action, QToolButton::ToolButtonPopupMode popup = QToolButton::DelayedPopup,
                         bool withText = false)
{
    auto* button = new QToolButton;
    button->setObjectName(action->objectName());
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setIconSize(kSmallIcon);
    button->setPopupMode(popup);
    button->setToolButtonStyle(withText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    return button;
}

/// Rows of small controls, as a ribbon group stacks them.
QWidget* rows(const QList<QList<QWidget*>>& lines)
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins({});
    column->setSpacing(1);
    for (const QList<QWidget*>& line : lines) {
        // An empty line gives a row that holds nothing but its stretch; the groups pass such lines
        // ahead of their launcher.
        auto* row = new QHBoxLayout;
        row->setSpacing(1);
        for (QWidget* widget : line)
            row->addWidget(widget);
        // The stretch takes the spare width, so the controls stay together at the left; the one
        // after the loop does the same for the height.
        row->addStretch();
        // The row has no parent until now. Adding it to the column makes its widgets children of
        // the block, which then owns them.
        column->addLayout(row);
    }
    column->addStretch();
    return block;
}

/// The small button at a group's lower right corner that opens its dialog.
QToolButton* launcher(QAction* action)
{
    QToolButton* button = smallButton(action);
    button->setIconSize({12, 12});
    return button;
}

QMenu* menuOf(QToolButton* button)
{
    // setMenu does not take ownership, so the button is made the parent and the menu goes with it.
    // The button needs its object name beforehand: "fileButton" gives "fileButtonMenu".
    auto* menu = new QMenu(button);
    menu->setObjectName(button->objectName() + "Menu");
    button->setMenu(menu);
    return menu;
}

/// A face of the colour under the icon of a colour button.
QIcon colouredIcon(const QIcon& icon, const QColor& colour)
{
    QPixmap picture = icon.pixmap(kSmallIcon);
    // An icon without an image gives a null pixmap, which cannot be painted on, so a transparent
    // one of the same size takes its place.
    if (picture.isNull()) {
        picture = QPixmap(kSmallIcon);
        picture.fill(Qt::transparent);
    }
    QPainter painter(&picture);
    // The bar fills the lowest three rows of the 16, from 13 to 15. An invalid colour, which
    // stands for no highlight here, is drawn as white.
    painter.fillRect(QRect(0, 13, 16, 3), colour.isValid() ? colour : QColor(Qt::white));
    return picture;
}

} // namespace

QWidget* CMainFrame::createFileButton()
{
    auto* button = new QToolButton;
    button->setObjectName("fileButton");
    button->setText("Файл");
    button->setToolTip("Щелкните здесь для вывода возможных действий с документом.");
    // The button has no action of its own; a press opens the menu straight away.
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setStyleSheet("QToolButton { background: #2a5699; color: white; font-weight: bold;"
                          " padding: 3px 14px; border-radius: 2px; }"
                          "QToolButton::menu-indicator { image: none; }");
    QMenu* menu = menuOf(button);
    // Replaces the name that menuOf derived from the button.
    menu->setObjectName("fileMenu");
    for (EditorCommand command : {New, Open, Save, SaveAs})
        menu->addAction(action(command));
    // Takes the icon of the Print action but is a menu in its own right; the action itself comes
    // again as the first command inside.
    QMenu* print = menu->addMenu(action(Print)->icon(), "Печать");
    print->setObjectName("printMenu");
    auto* heading = new QLabel("Предварительный просмотр и печать документа");
    heading->setObjectName("printMenuHeading");
    heading->setStyleSheet("QLabel { font-weight: bold; padding: 4px 8px; }");
    // A menu takes actions and not widgets, so the label is wrapped in one. The wrapper owns the
    // label and is disabled, so that the heading cannot be chosen.
    auto* headingAction = new QWidgetAction(print);
    headingAction->setDefaultWidget(heading);
    headingAction->setEnabled(false);
    print->addAction(headingAction);
    for (EditorCommand command : {Print, PrintSetup, PrintPreview})
        print->addAction(action(command));
    menu->addAction(action(CloseFile));
    // The RecentFiles action lends its icon and text only; what opens is this submenu.
    m_recentMenu = menu->addMenu(action(RecentFiles)->icon(), action(RecentFiles)->text());
    m_recentMenu->setObjectName("recentMenu");
    // Filling the menu just before it shows means that addRecentFile need not tell it about new
    // files.
    connect(m_recentMenu, &QMenu::aboutToShow, this, &CMainFrame::fillRecentMenu);
    menu->addSeparator();
    menu->addAction(action(Exit));
    return button;
}

void CMainFrame::createRibbon()
{
    auto* top = new QWidget;
    auto* column = new QVBoxLayout(top);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(m_ribbon);
    // setQuickAccess later reaches this layout through m_quickAccessBelow->layout(), so the row
    // needs it even while it is empty.
    auto* belowRow = new QHBoxLayout(m_quickAccessBelow);
    belowRow->setContentsMargins(4, 0, 4, 0);
    column->addWidget(m_quickAccessBelow);
    // An empty row takes no height while it is hidden; setQuickAccess shows it when the bar moves
    // there.
    m_quickAccessBelow->hide();
    setMenuWidget(top); // before the buttons: a change of parent styles every button anew

    m_ribbon->addTabRowLeadingWidget(createFileButton());
    m_quickAccess->setObjectName("quickAccess");
    m_quickAccess->setIconSize(kSmallIcon);
    m_quickAccess->setStyleSheet("QToolBar { border: none; background: transparent; }");
    // The bar goes into the ribbon before setQuickAccess is called, because quickAccessBelow
    // judges the place by the bar's parent.
    m_ribbon->addTabRowLeadingWidget(m_quickAccess);
    // Has to exist before the call of setQuickAccess below, which hangs it on the Undo button.
    m_undoMenu = new QMenu(this);
    m_undoMenu->setObjectName("undoMenu");
    // The second argument is the widget that the menu shows, the third the gallery inside it. For
    // the other galleries in this ribbon both are the same object.
    addGallery(*m_undoMenu, m_undoGallery, &m_undoGallery->list());
    setQuickAccess({Save, Undo, Print}, false);

    QAction* customize = action(Customize);
    m_ribbon->addTabRowButton(action(MinimizeRibbon))->setText("˄");
    m_ribbon->addTabRowButton(customize);
    m_ribbon->addTabRowButton(action(About));

    // Главная
    RibbonTab& home = m_ribbon->addTab("Главная");
    {
        RibbonGroup& clipboard = home.addGroup("Буфер обмена");
        QToolButton* paste = clipboard.addLargeButton(action(Paste));
        // The large part of the button pastes, and the arrow opens the menu.
        paste->setPopupMode(QToolButton::MenuButtonPopup);
        QMenu* pasteMenu = menuOf(paste);
        pasteMenu->addAction(action(Paste));
        pasteMenu->addAction(action(PasteSpecial));
        // The empty braces stand for the enumerator of value zero, DelayedPopup, which is also the
        // default; they are there to reach the last parameter, the text beside the icon.
        clipboard.addWidget(rows({{smallButton(action(Cut), {}, true)},
                                  {smallButton(action(Copy), {}, true)},
                                  {smallButton(action(FormatPainter), {}, true)}}));
        clipboard.addWidget(rows({{}, {}, {launcher(action(ClipboardLauncher))}}));
    }
    {
        RibbonGroup& font = home.addGroup("Шрифт");
        QComboBox* face = createFontFaceBox(130);
        // The face of the shipped templates shows whole, beside the box's arrow.
        constexpr int kArrowRoom = 40;
        // Measured with the box's own font, so it follows the user's font settings. If the name
        // takes 110 pixels the result is 150, and the wider of this and the present width wins
        // below.
        const int templatesFace = face->fontMetrics().horizontalAdvance("Times New Roman") + kArrowRoom;
        face->setFixedWidth(std::max(face->width(), templatesFace));
        face->setObjectName("fontFace");
        face->setToolTip("Шрифт");
        QComboBox* size = createFontSizeBox(45);
        size->setObjectName("fontSize");
        size->setToolTip("Размер шрифта");
        // The constructor connects the boxes in these lists after the ribbon is built, and
        // updateCommands fills them, so no handler is needed here.
        m_faceBoxes << face;
        m_sizeBoxes << size;

        QToolButton* underline = smallButton(action(Underline), QToolButton::MenuButtonPopup);
        menuOf(underline)->addAction(action(Underline));
        QToolButton* changeCase = smallButton(action(ChangeCase), QToolButton::InstantPopup);
        menuOf(changeCase)->addAction(action(ChangeCase));

        QToolButton* highlight = smallButton(action(Highlight), QToolButton::MenuButtonPopup);
        QMenu* highlightMenu = menuOf(highlight);
        auto* highlights = new HighlightGallery;
        addGallery(*highlightMenu, highlights, highlights);
        highlightMenu->addAction(action(NoHighlight));
        // The colour for the icon is read back from the view after it was set, so the button shows
        // what the view will apply and not merely what was clicked.
        connect(highlights, &Gallery::chosen, this, [this, highlights](int index) {
            view().setHighlight(highlights->colorAt(index));
            action(Highlight)->setIcon(colouredIcon(namedIcon("draw-highlight"), view().highlight()));
        });
        // A second handler on this action: connectCommands adds the one that takes the highlight
        // off the text, and this one only resets the icon of the neighbouring button.
        connect(action(NoHighlight), &QAction::triggered, this,
                [this] { action(Highlight)->setIcon(colouredIcon(namedIcon("draw-highlight"), {})); });
        // Nothing has been chosen yet, so the bar under the icon starts white.
        action(Highlight)->setIcon(colouredIcon(namedIcon("draw-highlight"), {}));

        QToolButton* color = smallButton(action(FontColor), QToolButton::MenuButtonPopup);
        QMenu* colorMenu = menuOf(color);
        colorMenu->addAction(action(AutoColor));
        // Kept in a member because a theme chosen in createStylesMenu changes the palette of this
        // gallery.
        m_fontColors = new FontColorGallery;
        addGallery(*colorMenu, m_fontColors, m_fontColors);
        colorMenu->addAction(action(MoreColors));
        // Sets the colour, then reads it back for both the mark in the gallery and the bar under
        // the icon, so that the two agree with the view.
        connect(m_fontColors, &Gallery::chosen, this, [this](int index) {
            view().setFontColor(m_fontColors->colorAt(index));
            m_fontColors->setCurrentColor(view().fontColor());
            action(FontColor)->setIcon(colouredIcon(namedIcon("format-text-color"), view().fontColor()));
        });
        // The same two steps for the colour that the view starts with. They need the view, so the
        // workspace has to be made before the ribbon.
        m_fontColors->setCurrentColor(view().fontColor());
        action(FontColor)->setIcon(colouredIcon(namedIcon("format-text-color"), view().fontColor()));

        font.addWidget(rows({{face, size, smallButton(action(GrowFont)), smallButton(action(ShrinkFont)),
                              smallButton(action(ClearFormatting))},
                             {smallButton(action(Bold)), smallButton(action(Italic)), underline,
                              smallButton(action(Strikethrough)), smallButton(action(Subscript)),
                              smallButton(action(Superscript)), changeCase, highlight, color}}));
        font.addWidget(rows({{}, {launcher(action(FontLauncher))}}));
    }
    {
        RibbonGroup& paragraph = home.addGroup("Абзац");
        // Gives a button whose arrow opens a menu with the same action. Button and entry share it,
        // so they are enabled and checked together.
        const auto split = [this](EditorCommand command) {
            QToolButton* button = smallButton(action(command), QToolButton::MenuButtonPopup);
            menuOf(button)->addAction(action(command));
            return button;
        };
        QToolButton* spacing = smallButton(action(LineSpacing), QToolButton::InstantPopup);
        menuOf(spacing)->addAction(action(LineSpacing));
        paragraph.addWidget(rows(
            {{split(Bullets), split(Numbering), split(Multilevel), smallButton(action(DecreaseIndent)),
              smallButton(action(IncreaseIndent)), smallButton(action(Sort)), smallButton(action(ShowMarks))},
             {smallButton(action(AlignLeft)), smallButton(action(AlignCenter)),
              smallButton(action(AlignRight)), smallButton(action(Justify)), spacing, split(Shading),
              split(Borders)}}));
        paragraph.addWidget(rows({{}, {launcher(action(ParagraphLauncher))}}));
    }
    {
        RibbonGroup& editing = home.addGroup("Редактирование");
        QToolButton* find = smallButton(action(Find), QToolButton::MenuButtonPopup, true);
        QMenu* findMenu = menuOf(find);
        findMenu->addAction(action(Find));
        findMenu->addAction(action(GoTo));
        QToolButton* select = smallButton(action(Select), QToolButton::InstantPopup, true);
        select->setEnabled(false);
        editing.addWidget(rows({{find}, {smallButton(action(Replace), {}, true)}, {select}}));
    }

    // Вставка
    RibbonTab& insert = m_ribbon->addTab("Вставка");
    insert.addGroup("Страницы").addLargeButton(action(PageBreak));
    {
        QToolButton* table = insert.addGroup("Таблицы").addLargeButton(action(Table));
        table->setPopupMode(QToolButton::InstantPopup);
        auto* grid = new TableGallery;
        addGallery(*menuOf(table), grid, grid);
        // The gallery reports a cell by its index, and sizeOf turns it into rows and columns.
        // insertTable then gives the keyboard back to the page.
        connect(grid, &Gallery::chosen, this, [this, grid](int index) {
            const galleries::TableSize size = grid->sizeOf(index);
            insertTable(size.rows, size.columns);
        });
    }
    insert.addGroup("Иллюстрации").addLargeButton(action(Picture));
    insert.addGroup("Связи").addWidget(rows({{smallButton(action(Hyperlink), {}, true)},
                                             {smallButton(action(Bookmark), {}, true)},
                                             {smallButton(action(CrossReference), {}, true)}}));
    {
        RibbonGroup& headers = insert.addGroup("Колонтитулы");
        for (EditorCommand command : {Header, Footer, PageNumber})
            headers.addLargeButton(action(command));
    }
    {
        RibbonGroup& text = insert.addGroup("Текст");
        text.addLargeButton(action(WordArt));
        text.addLargeButton(action(DropCap));
        text.addWidget(rows({{smallButton(action(SignatureLine), {}, true)},
                             {smallButton(action(DateTime), {}, true)},
                             {smallButton(action(InsertObject), {}, true)}}));
    }
    {
        RibbonGroup& symbols = insert.addGroup("Символы");
        symbols.addLargeButton(action(Formula));
        symbols.addLargeButton(action(Symbol));
    }

    // Разметка страницы
    RibbonTab& layout = m_ribbon->addTab("Разметка страницы");
    {
        RibbonGroup& page = layout.addGroup("Параметры страницы");
        page.addLargeButton(action(Margins));
        QToolButton* columns = smallButton(action(Columns), QToolButton::MenuButtonPopup, true);
        // The drawing function gets indexes from 0, while chosen and setSelected count from 1; the
        // handler below converts between them.
        auto* choices = new ListGallery(
            galleries::columnChoices(), {140, 44}, [](QPainter& painter, QRect rect, int index) {
                painter.drawText(rect.adjusted(44, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                                 galleries::columnChoices().value(index));
                // The first three choices stand for one, two and three equal columns, the later
                // ones for two columns of unequal width.
                const int count = index < 3 ? index + 1 : 2;
                // A square of 32 with 6 above and below fills the item's height of 44, and the
                // text starts 6 to the right of it, at 44.
                const QRect picture(rect.left() + 6, rect.top() + 6, 32, 32);
                painter.drawRect(picture.adjusted(0, 0, -1, -1));
                for (int c = 0; c < count; ++c) {
                    // The columns share 24 pixels. Index 3 has a left column of 8 and a right one
                    // of 16, index 4 the reverse; equal columns get 24, 12 or 8.
                    const int width = index == 3   ? (c == 0 ? 8 : 16)
                                      : index == 4 ? (c == 0 ? 16 : 8)
                                                   : 24 / count;
                    // The first column starts 4 inside the frame. In the unequal pairs the second
                    // follows the first with a gap of 2, hence 8 + 2 = 10 and 16 + 2 = 18; three
                    // equal columns start at 0, 8 and 16.
                    const int left = picture.left() + 4 +
                                     (c == 0 ? 0
                                             : (index == 3   ? 10
                                                : index == 4 ? 18
                                                             : c * (24 / count)));
                    // Five lines of text at heights 6, 11, 16, 21 and 26 of the 32. Each ends 2
                    // short of the column's width, which keeps neighbouring columns apart.
                    for (int line = 0; line < 5; ++line)
                        painter.drawLine(left, picture.top() + 6 + line * 5, left + width - 2,
                                         picture.top() + 6 + line * 5);
                }
            });
        choices->setObjectName("columnsGallery");
        addGallery(*menuOf(columns), choices, choices);
        connect(choices, &Gallery::chosen, this, [this, choices](int index) {
            // Stored from 0, so the first item is kept as 0; the call after this handler adds the
            // 1 again and marks that item at the start.
            m_columns = index - 1;
            choices->setSelected(index);
        });
        choices->setSelected(m_columns + 1);
        page.addWidget(rows({{smallButton(action(Orientation), {}, true)},
                             {smallButton(action(PageSize), {}, true)},
                             {columns}}));
    }
    {
        RibbonGroup& paragraph = layout.addGroup("Абзац");
        // Makes a box and enters it in m_stepBoxes under its command. connectCommands and
        // updateCommands look the four up with at(), so leaving one out would throw there. The
        // parser turns the typed text into twips, and the step is in twips too.
        const auto box = [this](EditorCommand command, std::function<int(const QString&)> parse, int step) {
            auto* edit = new StepBox(std::move(parse), step);
            edit->setObjectName(commandObjectName(command));
            edit->setFixedWidth(90);
            edit->setToolTip(action(command)->text());
            m_stepBoxes[command] = edit;
            return edit;
        };
        // Text that cannot be read as a measurement counts as 0.
        const auto measurement = [](const QString& text) { return ParseMeasurement(text).value_or(0); };
        // Reads whole points and gives twips: "12" becomes 240, and the step of 120 twips is 6
        // points.
        const auto points = [](const QString& text) {
            // Far beyond what the view takes, but no overflow.
            constexpr qint64 kLargest = 100'000;
            // Clamped before the narrowing and the multiplication: the largest result is 100,000
            // times 20, or 2,000,000, which fits an int.
            return static_cast<int>(std::clamp(leadingInteger(text), -kLargest, kLargest)) * 20;
        };
        const auto label = [](const QString& text, QWidget* buddy) {
            auto* caption = new QLabel(text);
            // Ties the caption to its box, which also gives the box a name for assistive tools.
            caption->setBuddy(buddy);
            return caption;
        };
        StepBox* left = box(LeftIndent, measurement, kIndentStep);
        StepBox* right = box(RightIndent, measurement, kIndentStep);
        StepBox* before = box(SpacingBefore, points, kSpacingStep);
        StepBox* after = box(SpacingAfter, points, kSpacingStep);
        // Columns 0 and 1 hold the indents, 2 and 3 the spacing, each with its caption on the
        // left; the headings in row 0 span two columns.
        auto* indent = new QGridLayout;
        auto* block = new QWidget;
        block->setLayout(indent);
        indent->setContentsMargins({});
        auto* indentHeading = new QLabel("Отступ");
        indentHeading->setObjectName("indentHeading");
        auto* spacingHeading = new QLabel("Интервал");
        spacingHeading->setObjectName("spacingHeading");
        indent->addWidget(indentHeading, 0, 0, 1, 2);
        indent->addWidget(label("Слева:", left), 1, 0);
        indent->addWidget(left, 1, 1);
        indent->addWidget(label("Справа:", right), 2, 0);
        indent->addWidget(right, 2, 1);
        indent->addWidget(spacingHeading, 0, 2, 1, 2);
        indent->addWidget(label("Перед:", before), 1, 2);
        indent->addWidget(before, 1, 3);
        indent->addWidget(label("После:", after), 2, 2);
        indent->addWidget(after, 2, 3);
        indent->setColumnMinimumWidth(2, 50);
        paragraph.addWidget(block);
    }

    // Вид
    RibbonTab& look = m_ribbon->addTab("Вид");
    look.addGroup("Режимы просмотра документа").addWidget(new QWidget);
    {
        RibbonGroup& shown = look.addGroup("Показать или скрыть");
        // Keeps a check box and its action in step both ways. The circle ends by itself, because
        // setChecked sends toggled only when the value really changes.
        const auto check = [this](EditorCommand command) {
            auto* box = new QCheckBox(action(command)->text());
            box->setObjectName(commandObjectName(command) + "Check");
            // Set before the connections are made, so that it sets off no command.
            box->setChecked(true);
            connect(box, &QCheckBox::toggled, action(command), &QAction::setChecked);
            // setChecked on an action does not send triggered, and the handlers in connectCommands
            // listen to that. The box therefore passes its own signal on, with the new state as
            // the argument. As a result, a change made to the action by code also reaches the
            // handler, by way of the box.
            connect(box, &QCheckBox::toggled, action(command), &QAction::triggered);
            connect(action(command), &QAction::toggled, box, &QCheckBox::setChecked);
            return box;
        };
        // Box and action must start with the same value, since from then on only changes are
        // passed between them.
        action(Ruler)->setChecked(true);
        action(StatusBar)->setChecked(true);
        shown.addWidget(rows({{check(Ruler)}, {check(StatusBar)}}));
    }
    look.addGroup("Масштаб").addWidget(new QWidget);

    createStylesMenu();

    // Shown while a picture is selected; it has no commands of its own.
    m_pictureTab = &m_ribbon->addTab("Формат");
    m_pictureTab->addGroup("Работа с рисунками").addWidget(new QLabel("Рисунок выделен."));
    // Hidden until updateCommands finds a picture selected. It reaches the tab through the kept
    // address, so the tab has to live as long as the ribbon is in use.
    m_ribbon->setTabVisible(*m_pictureTab, false);
}

void CMainFrame::createStylesMenu()
{
    // "Изменить стили" only remembers what was chosen, except that the theme's colours are those of the
    // font colour's drop-down.
    auto* menu = new QMenu(this);
    menu->setObjectName("stylesMenu");
    // The menu belongs to the action, so a button that shows the action can open it. The mini
    // toolbar, made after the ribbon, is given this action.
    action(ChangeStyles)->setMenu(menu);
    // Keeps the choice in a member of the frame, counted from 0, while the gallery counts from 1:
    // a stored 0 marks the first item, and choosing the third stores 2. The reference is kept in
    // the connection, so it must be to something that outlives the gallery's use, as the members
    // are.
    const auto remembered = [](ListGallery* gallery, int& index) {
        gallery->setSelected(index + 1);
        QObject::connect(gallery, &Gallery::chosen, gallery, [gallery, &index](int chosen) {
            index = chosen - 1;
            gallery->setSelected(chosen);
        });
    };

    QMenu* sets = menu->addMenu("Набор стилей");
    auto* styleSets = new ListGallery(galleries::styleSets(), {200, 22});
    styleSets->setObjectName("styleSetGallery");
    remembered(styleSets, m_styleSet);
    addGallery(*sets, styleSets, styleSets);
    sets->addAction("Reset")->setEnabled(false);

    // The names are in the order of themePalettes(), so an item's index also finds its palette in
    // the drawing function.
    QStringList paletteNames;
    for (const galleries::Palette& palette : galleries::themePalettes())
        paletteNames << palette.name;
    QMenu* colours = menu->addMenu("Цвета");
    auto* themeColors =
        new ListGallery(paletteNames, {200, 20}, [](QPainter& painter, QRect rect, int index) {
            const galleries::Palette& palette = galleries::themePalettes().at(index);
            // The order in which entries of the palette are drawn: entry 3 comes first, then 2,
            // then 4 to 9.
            const int shown[] = {3, 2, 4, 5, 6, 7, 8, 9};
            for (int i = 0; i < 8; ++i) {
                // Swatches of 10 pixels at steps of 11 leave a gap of 1. The eighth starts at 4 +
                // 77 = 81 and ends before 91, clear of the name at 98.
                const QRect swatch(rect.left() + 4 + i * 11, rect.top() + 4, 10, rect.height() - 8);
                painter.fillRect(swatch, palette.colors[shown[i]]);
                painter.setPen(QColor(134, 134, 134));
                // An outline drawn with a thin pen reaches one pixel beyond its rectangle to the
                // right and below, so the rectangle is made smaller by one to stay on the swatch.
                painter.drawRect(swatch.adjusted(0, 0, -1, -1));
            }
            // The pen is still the grey of the outlines and would colour the name as well.
            painter.setPen(Qt::black);
            painter.drawText(rect.adjusted(98, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, palette.name);
        });
    themeColors->setObjectName("themeColorGallery");
    themeColors->setHeading("Built-In");
    remembered(themeColors, m_themeColors);
    // Runs beside the handler that remembers the choice. The index counts from 1, so choosing the
    // first item takes palette 0. m_fontColors was set while the font group was built.
    connect(themeColors, &Gallery::chosen, this,
            [this](int index) { m_fontColors->setPalette(galleries::themePalettes().at(index - 1)); });
    addGallery(*colours, themeColors, themeColors);
    colours->addAction("Create New Theme Colors...")->setEnabled(false);

    QStringList fontNames;
    for (const galleries::FontPair& pair : galleries::themeFonts())
        fontNames << pair.name;
    QMenu* fonts = menu->addMenu("Шрифты");
    auto* themeFonts = new ListGallery(fontNames, {250, 60}, [](QPainter& painter, QRect rect, int index) {
        const galleries::FontPair& pair = galleries::themeFonts().at(index);
        // With items 60 high the box is 48 by 48. The heading face's letter starts 4 inside it and
        // the body face's at 24, the middle.
        const QRect box(rect.left() + 6, rect.top() + 6, 48, rect.height() - 12);
        painter.drawRect(box);
        painter.setFont(QFont(pair.heading, 13));
        painter.drawText(box.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, "A");
        painter.setFont(QFont(pair.body, 12));
        painter.drawText(box.adjusted(24, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, "a");
        // Back to the default font, so that the pair's name is readable whatever the body face
        // looks like.
        painter.setFont(QFont());
        painter.drawText(QRect(box.right() + 8, rect.top() + 4, 180, 16), Qt::AlignLeft, pair.name);
        painter.setFont(QFont(pair.heading, 9));
        // The three lines start at 4, 22 and 38 and are 16 high, so the last ends at 54 within the
        // item's 60. Each face name is written in its own face.
        painter.drawText(QRect(box.right() + 8, rect.top() + 22, 180, 16), Qt::AlignLeft, pair.heading);
        painter.setFont(QFont(pair.body, 9));
        painter.drawText(QRect(box.right() + 8, rect.top() + 38, 180, 16), Qt::AlignLeft, pair.body);
        // Leaves the painter with the default font and not with this pair's body face.
        painter.setFont(QFont());
    });
    themeFonts->setObjectName("themeFontGallery");
    themeFonts->setHeading("Built-In");
    remembered(themeFonts, m_themeFonts);
    addGallery(*fonts, themeFonts, themeFonts);
    fonts->addAction("Create New Theme Fonts...")->setEnabled(false);
}

QList<EditorCommand> CMainFrame::quickAccessCommands() const
{
    return m_quickCommands;
}

bool CMainFrame::quickAccessBelow() const
{
    // There is no flag of its own to keep up to date: the place follows from the parent, which
    // changes when setQuickAccess moves the bar.
    return m_quickAccess->parentWidget() == m_quickAccessBelow;
}

void CMainFrame::setQuickAccess(const QList<EditorCommand>& commands, bool below)
{
    m_quickCommands = commands;
    // Takes the old buttons away but not the actions, which belong to the frame and are used by
    // the ribbon too.
    m_quickAccess->clear();
    for (EditorCommand command : commands) {
        m_quickAccess->addAction(action(command));
        // The bar makes the button as soon as the action is added. The prefix tells it from the
        // ribbon's button for the same command.
        m_quickAccess->widgetForAction(action(command))->setObjectName("quick_" + commandObjectName(command));
    }
    // The buttons are new after each call, so the menu has to be attached again. Without Undo
    // among the commands there is no widget, the cast gives null and the step is left out.
    if (auto* undoButton = qobject_cast<QToolButton*>(m_quickAccess->widgetForAction(action(Undo)));
        undoButton) {
        undoButton->setPopupMode(QToolButton::MenuButtonPopup);
        undoButton->setMenu(m_undoMenu);
    }
    // The bar moves only when its place really changes. The first call, from createRibbon, finds
    // it in the ribbon already and leaves it there.
    if (below != quickAccessBelow()) {
        if (below) {
            // Adding the bar to the layout makes the row its parent, and from then on
            // quickAccessBelow returns true.
            m_quickAccessBelow->layout()->addWidget(m_quickAccess);
        } else {
            m_ribbon->addTabRowLeadingWidget(m_quickAccess);
        }
        m_quickAccessBelow->setVisible(below);
    }
}

} // namespace editor
