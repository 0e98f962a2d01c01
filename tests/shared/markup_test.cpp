/*
 * Tests markup mostly by painting it: parts are given different colours, and the rectangle each
 * colour covers shows where the layout put that part. Text that must not be taken for markup is
 * checked through plainText, and whole formulas are laid out in a window for a screenshot.
 */
#include "shared/formula.h"
#include "shared/markup_static.h"
#include "shared/skin.h"

#include "support/testing.h"
#include "support/windows.h"

using namespace markup;

namespace {

/// Where that colour is on a page of the markup's own size.
QRect inkOf(const QString& text, Qt::GlobalColor color)
{
    QFont font;
    font.setPixelSize(20);
    // Smoothed edges would blend with the white page and no longer equal the colour looked for.
    font.setStyleStrategy(QFont::NoAntialias);
    const Markup markup(text);
    QImage page(markup.size(font), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setFont(font);
    markup.paint(painter, page.rect());

    QRect ink;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y) == color)
                ink |= QRect(x, y, 1, 1);
        }
    }
    // A colour that was never painted fails here, before callers compare the edges of an empty
    // rectangle.
    EXPECT_FALSE(ink.isEmpty());
    return ink;
}

// The side margins, 10 on the left and 5 on the right, are what the alignment test counts on.
// Colour and content go in with one arg call, so a %3 or %4 inside the content is left alone.
QString cell(int column, int row, const QString& color, const QString& content)
{
    return QString("<Border Grid.Column='%1' Grid.Row='%2' Margin='10, 0, 5, 0'><TextBlock "
                   "Foreground='%3'>%4</TextBlock></Border>")
        .arg(column)
        .arg(row)
        .arg(color, content);
}

// Declares two columns, so cells belong in column 0 or 1. Their rows come from Grid.Row alone.
QString grid(const QString& cells)
{
    return "<Grid HorizontalAlignment='Center'>  "
           "<Grid.ColumnDefinitions><ColumnDefinition/><ColumnDefinition/>"
           "</Grid.ColumnDefinitions>" +
           cells + "</Grid>";
}

} // namespace

TEST(Markup, IndicesAreSmallAndOffTheLine)
{
    // The same letter stands in all three places, so any difference in height or position comes
    // from the index and not from the glyph.
    const QString line = "Н" + subscript(colored("Н", Qt::red)) + superscript(colored("Н", Qt::blue));
    const QRect letter = inkOf(line, Qt::black);
    const QRect low = inkOf(line, Qt::red);
    const QRect high = inkOf(line, Qt::blue);
    EXPECT_LT(low.height(), letter.height());
    EXPECT_EQ(low.size(), high.size());
    EXPECT_GT(low.bottom(), letter.bottom());
    EXPECT_LT(high.top(), letter.top());
}

TEST(Markup, FractionBarSpansBothPartsAtTheHeightOfAMinus)
{
    // The bar has no colour of its own and is the line's one black part. The denominator is the
    // wider part, so it sets the least width of the bar, over which the single letter must be
    // centred.
    const QString line = colored("−", Qt::green) + fraction(colored("Н", Qt::red), colored("НННН", Qt::blue));
    const QRect bar = inkOf(line, Qt::black);
    const QRect above = inkOf(line, Qt::red);
    const QRect below = inkOf(line, Qt::blue);
    EXPECT_LT(above.bottom(), bar.top());
    EXPECT_GT(below.top(), bar.bottom());
    EXPECT_TRUE(bar.left() <= below.left() && bar.right() >= below.right());
    EXPECT_NEAR(above.center().x(), bar.center().x(), 1);
    EXPECT_NEAR(inkOf(line, Qt::green).center().y(), bar.top(), 1);
}

TEST(Markup, GridAlignsItsColumns)
{
    const QString table = grid(cell(0, 0, "Black", "Н") + cell(1, 0, "Red", "Н") +
                               cell(0, 1, "Black", "НННН") + cell(1, 1, "Blue", "Н"));
    const QRect first = inkOf(table, Qt::red);
    const QRect second = inkOf(table, Qt::blue);
    EXPECT_EQ(first.left(), second.left());
    EXPECT_GT(second.top(), first.bottom());
    // The gap of 15 is the right margin of 5 in the first column plus the left margin of 10 in the
    // second, measured from the wider black text.
    EXPECT_GE(first.left(), inkOf(table, Qt::black).right() + 15);
}

TEST(Markup, ForeignTextIsNeverReadAsMarkup)
{
    const QString name = "Болт <Run FontSize='90'>М8</Run> & \"гайка\" %1";
    // The escaped name must come back letter for letter, its tags and %1 included, while the
    // control character turns into a space.
    EXPECT_EQ(Markup(formula(text(name + '\x01'))).plainText(), name + ' ');
    // Markup that cannot be parsed is shown as it was written instead of being lost.
    for (const QString malformed : {"a < b", "<TextBlock>open", "</TextBlock>tail"})
        EXPECT_EQ(Markup(malformed).plainText(), malformed);
}

TEST(Markup, FormulasOfTheValuation)
{
    const QString warning =
        "Внимание! Стоимость восстановительного ремонта АМТС с учетом износа менее 85% от его "
        "стоимости на момент повреждения.";
    const QStringList texts = {
        formula(symbol("И", "ш") + " = " +
                fraction(symbol("Н", "н") + " − " + symbol("Н", "ф"),
                         symbol("Н", "н") + " − " + symbol("Н", "доп")) +
                " ∙ 100%"),
        formula(symbol("И", "ки") + " = 100 ∙ (1 − e" +
                superscript("−(ΔТ∙" + symbol("Т", "ки") + " + ΔL∙" + symbol("L", "ки") + ")") + ")"),
        formula(symbol("И", "куз") + " = 100 ∙ (1 − e" +
                superscript("−" + fraction("4∙" + symbol("T", "куз"), "20 + 4∙" + symbol("Т", "ск"))) + ")"),
        column({paragraph("Формула расчета:"),
                formula("C = " +
                        fraction(symbol("C", "1") + " + " + symbol("C", "2") + " + ... + " + symbol("C", "n"),
                                 "n"))}),
        // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one markup written on four lines
        "<StackPanel Orientation='Horizontal' TextElement.FontSize='16' TextElement.FontFamily='Times New "
        "Roman' "
        "HorizontalAlignment='Center'><TextBlock>Ц &#x2219; Σ</TextBlock><TextBlock FontStyle='Italic'>C"
        "<Run BaselineAlignment='Subscript' FontSize='10'>i</Run></TextBlock></StackPanel>",
        grid(cell(0, 0, "Black", "Бампер передний") + cell(1, 0, "Green", "добавлено") +
             cell(0, 1, "Black", "Фара") + cell(1, 1, "Red", "не найдено")),
    };
    applySkin();
    QWidget page;
    auto* rows = new QVBoxLayout(&page);
    for (const QString& markupText : texts)
        rows->addWidget(new CMarkupStatic(markupText));
    auto* wrapped = new CMarkupStatic(paragraph(colored(warning, Qt::red)));
    rows->addWidget(wrapped);
    page.resize(400, 0);
    present(page);
    // The height follows from the width, because the long warning wraps. It is asked for once the
    // page has been shown and its layout is in force.
    page.resize(400, page.heightForWidth(400));
    screenshot(page, "formulas");

    EXPECT_EQ(page.width(), 400);
    // The size hint is compared with the height really given, and the extra height shows that the
    // text took more lines.
    EXPECT_GT(wrapped->height(), wrapped->sizeHint().height()) << "the long line wraps";
}
