/*
 * Describes the editor's commands in one constant table and answers lookups in it. Callers either
 * walk the whole table through a span or ask for the row of a single command; the object name is
 * taken from that row. Nothing is built or changed at run time, so there is no initialization
 * order to respect, and the references and views handed out stay valid for the life of the
 * program. A command without a row is treated as a programming error and ends in an exception, so
 * a new enumerator needs a row here as well.
 */
#include "editor/frame/editor_commands.h"

#include <stdexcept>

namespace editor {

namespace {

using enum EditorCommand;
using enum CommandUse;

// One row per command, in the field order of EditorCommandSpec. Row order matters to the user: the
// customize dialog lists its commands in this order. That dialog takes only rows that are Works
// and have an icon, so giving the Ruler row an icon would also offer it for the quick access bar
// and for a key. A row that stops after the use, such as CloseFile, gets the empty default
// description. The enumerators of both enums are used unqualified, so a new command cannot be
// called Works, Idle or Disabled.
constexpr EditorCommandSpec kCommands[] = {
    {New, "new", "Создать", "document-new", Works, "Создать пустой документ."},
    {Open, "open", "Открыть...", "document-open", Works, "Открыть документ RTF с диска."},
    {Save, "save", "Сохранить в БД", "document-save", Works, "Сохранить шаблон в Базе данных."},
    {SaveAs, "saveAs", "Сохранить на диск...", "document-save-as", Works,
     "Сохранить документ в файл RTF на диске."},
    {PrintSetup, "printSetup", "Параметры печати...", "document-properties", Works,
     "Выбрать принтер и его параметры."},
    {Print, "print", "Печать", "document-print", Works, "Напечатать документ."},
    {PrintPreview, "printPreview", "Предварительный просмотр", "document-print-preview", Works,
     "Посмотреть, как документ будет напечатан."},
    {CloseFile, "closeFile", "Закрыть", "document-close", Disabled},
    {RecentFiles, "recentFiles", "Последние документы", "document-open-recent", Works},
    {Exit, "exit", "Выход", "application-exit", Works, "Закрыть редактор."},
    {About, "about", "О программе", "help-about", Works, "Справка о редакторе отчетов."},

    {Paste, "paste", "Вставить", "edit-paste", Works, "Вставить содержимое буфера обмена."},
    {PasteSpecial, "pasteSpecial", "Специальная вставка", "edit-paste", Works,
     "Вставить текст из буфера обмена без оформления."},
    {Cut, "cut", "Вырезать", "edit-cut", Works, "Вырезать выделенный фрагмент в буфер обмена."},
    {Copy, "copy", "Копировать", "edit-copy", Works, "Копировать выделенный фрагмент в буфер обмена."},
    {FormatPainter, "formatPainter", "Формат по образцу", "format-paint-brush", Disabled},
    {ClipboardLauncher, "clipboardLauncher", "Буфер обмена", "configure", Works},

    {FontFace, "fontFace", "Шрифт", "", Works},
    {FontSize, "fontSize", "Размер шрифта", "", Works},
    {GrowFont, "growFont", "Увеличить размер", "format-font-size-more", Disabled},
    {ShrinkFont, "shrinkFont", "Уменьшить размер", "format-font-size-less", Disabled},
    {ClearFormatting, "clearFormatting", "Очистить формат", "edit-clear-all", Disabled},
    {Bold, "bold", "Полужирный", "format-text-bold", Works, "Полужирный шрифт выделенного текста."},
    {Italic, "italic", "Курсив", "format-text-italic", Works, "Курсив выделенного текста."},
    {Underline, "underline", "Подчеркнутый", "format-text-underline", Works, "Подчеркнуть выделенный текст."},
    {Strikethrough, "strikethrough", "Зачеркнутый", "format-text-strikethrough", Disabled},
    {Subscript, "subscript", "Подстрочный знак", "format-text-subscript", Disabled},
    {Superscript, "superscript", "Надстрочный знак", "format-text-superscript", Disabled},
    {ChangeCase, "changeCase", "Регистр", "format-text-capitalize", Idle},
    {Highlight, "highlight", "Цвет выделения текста", "draw-highlight", Works,
     "Выделить текст цветом, как маркером."},
    {NoHighlight, "noHighlight", "Нет цвета", "", Works},
    {FontColor, "fontColor", "Цвет текста", "format-text-color", Works, "Изменить цвет текста."},
    {AutoColor, "autoColor", "Автоцвет", "", Works},
    {MoreColors, "moreColors", "Дополнительные цвета...", "", Disabled},
    {FontLauncher, "fontLauncher", "Шрифт", "configure", Works, "Все параметры шрифта выделенного текста."},

    {Bullets, "bullets", "Маркеры", "format-list-unordered", Works, "Маркированный список."},
    {Numbering, "numbering", "Нумерация", "format-list-ordered", Disabled},
    {Multilevel, "multilevel", "Многоуровневый список", "view-list-tree", Disabled},
    {DecreaseIndent, "decreaseIndent", "Уменьшить отступ", "format-indent-less", Disabled},
    {IncreaseIndent, "increaseIndent", "Увеличить отступ", "format-indent-more", Disabled},
    {Sort, "sort", "Сортировка", "view-sort-ascending", Disabled},
    {ShowMarks, "showMarks", "Отобразить все знаки", "labplot-format-text-symbol", Disabled},
    {AlignLeft, "alignLeft", "По левому краю", "format-justify-left", Works,
     "Выровнять текст по левому краю."},
    {AlignCenter, "alignCenter", "По центру", "format-justify-center", Works, "Выровнять текст по центру."},
    {AlignRight, "alignRight", "По правому краю", "format-justify-right", Works,
     "Выровнять текст по правому краю."},
    {Justify, "justify", "По ширине", "format-justify-fill", Works, "Выровнять текст по обоим краям."},
    {LineSpacing, "lineSpacing", "Междустрочный интервал", "format-line-spacing-normal", Disabled},
    {Shading, "shading", "Заливка", "format-fill-color", Disabled},
    {Borders, "borders", "Границы", "format-border-set-all", Disabled},
    {ParagraphLauncher, "paragraphLauncher", "Абзац", "configure", Works},

    {Find, "find", "Найти", "edit-find", Works, "Найти текст в документе."},
    {FindNext, "findNext", "Найти далее", "go-down-search", Works},
    {GoTo, "goTo", "Go To", "go-jump", Idle},
    {Replace, "replace", "Заменить", "edit-find-replace", Works, "Найти и заменить текст."},
    {Select, "select", "Выделить", "edit-select", Disabled},
    {SelectAll, "selectAll", "Выделить все", "edit-select-all", Works},
    {SelectObjects, "selectObjects", "Выбор объектов", "", Disabled},
    {SelectSimilar, "selectSimilar", "Выделить текст, имеющий такой же формат", "", Disabled},
    {Undo, "undo", "Отменить", "edit-undo", Works, "Отменить последнее действие."},

    {PageBreak, "pageBreak", "Разрыв страницы", "insert-page-break", Disabled},
    {Table, "table", "Таблица", "insert-table", Idle, "Вставить таблицу."},
    {Picture, "picture", "Рисунок", "insert-image", Works, "Вставить рисунок из файла."},
    {Hyperlink, "hyperlink", "Гиперссылка", "insert-link", Disabled},
    {Bookmark, "bookmark", "Закладка", "bookmark-new", Disabled},
    {CrossReference, "crossReference", "Перекрестная ссылка", "insert-link", Disabled},
    {Header, "header", "Верхний колонтитул", "insert-horizontal-rule", Disabled},
    {Footer, "footer", "Нижний колонтитул", "insert-horizontal-rule", Disabled},
    {PageNumber, "pageNumber", "Номер страницы", "text-field", Disabled},
    {WordArt, "wordArt", "WordArt", "draw-text", Disabled},
    {DropCap, "dropCap", "Буквица", "format-text-blockquote", Disabled},
    {SignatureLine, "signatureLine", "Строка подписи", "document-sign", Disabled},
    {DateTime, "dateTime", "Дата и время", "view-calendar-day", Disabled},
    {InsertObject, "insertObject", "Вставить объект...", "insert-object", Disabled},
    {ObjectProperties, "objectProperties", "Свойства объекта", "", Disabled},
    {Formula, "formula", "Формула", "insert-math-expression", Disabled},
    {Symbol, "symbol", "Символ", "insert-text", Disabled},

    {Margins, "margins", "Поля", "document-properties", Works, "Поля страницы и принтер."},
    {Orientation, "orientation", "Ориентация", "object-rotate-right", Idle},
    {PageSize, "pageSize", "Размер страницы", "view-pages-single", Idle},
    {Columns, "columns", "Колонки", "view-file-columns", Idle},
    {LeftIndent, "leftIndent", "Отступ слева", "format-indent-more", Works},
    {RightIndent, "rightIndent", "Отступ справа", "format-indent-less", Works},
    {SpacingBefore, "spacingBefore", "Интервал перед", "format-line-spacing-normal", Works},
    {SpacingAfter, "spacingAfter", "Интервал после", "format-line-spacing-normal", Works},

    {Ruler, "ruler", "Линейка", "", Works},
    {StatusBar, "statusBar", "Панель состояния", "", Works},
    {MinimizeRibbon, "minimizeRibbon", "Свернуть ленту", "", Works},
    {Customize, "customize", "Настройка...", "configure", Works, "Панель быстрого доступа, клавиши и лента."},
    {ChangeStyles, "changeStyles", "Изменить стили", "draw-text", Idle},
    {FontDialog, "fontDialog", "Шрифт...", "", Disabled},
    {ParagraphDialog, "paragraphDialog", "Абзац...", "", Disabled},
};

} // namespace

// The span refers to the table itself and copies nothing. The array has static storage, so the
// span may be kept, and its elements are const, so callers cannot alter a row.
std::span<const EditorCommandSpec> editorCommands()
{
    return kCommands;
}

// Searches the table from the top and returns a reference to the row, which callers may hold
// without copying. The enumerator values are scattered, from 2710 for Hyperlink to 59393 for
// StatusBar, and the rows are not sorted by them, so a value cannot serve as an index and a binary
// search would not work.
const EditorCommandSpec& commandSpec(EditorCommand command)
{
    for (const EditorCommandSpec& spec : kCommands) {
        // The first match wins. A second row for the same command would never be returned here,
        // although a walk over editorCommands() would still meet it, and the customize dialog
        // could then list the command twice.
        if (spec.command == command)
            return spec;
    }
    // Reached when an enumerator has no row, or when a number that is no command was cast to the
    // enum, for example 0. Numbers from outside, such as those read from the settings, must be
    // checked before they get here; loadLayout() does so against the offered commands and the
    // action map.
    throw std::logic_error("a command that the command table lacks");
}

// Goes through commandSpec(), so it throws for a command without a row instead of returning an
// empty name.
QString commandObjectName(EditorCommand command)
{
    // Latin-1 is enough because the names are plain ASCII identifiers. The captions and
    // descriptions contain Cyrillic and must not be converted this way.
    return QString::fromLatin1(commandSpec(command).name);
}

} // namespace editor
