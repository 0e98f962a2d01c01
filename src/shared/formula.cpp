/*
 * Builds formula markup by nesting strings: `element` writes each tag, and the other functions
 * choose tags and attributes. Only `text` escapes, so plain text must pass through it exactly once
 * before it is nested.
 */
#include "shared/formula.h"

namespace {

// Inserts attributes and content unchanged; attribute values must not contain the quote that
// encloses them.
QString element(const QString& name, const QString& attributes, const QString& content)
{
    return '<' + name + ' ' + attributes + '>' + content + "</" + name + '>';
}

} // namespace

namespace markup {

QString text(const QString& plain)
{
    QString escaped = plain.toHtmlEscaped();
    // Tabs and line breaks become spaces too, so the text stays on one line.
    std::ranges::replace_if(
        escaped, [](QChar character) { return character < u' '; }, u' '); // XML has none
    return escaped;
}

QString symbol(const QString& letter, const QString& index)
{
    // The index is escaped here because `subscript` expects markup: "C" and "0" give C followed by
    // a Run that holds 0.
    return text(letter) + subscript(text(index));
}

QString subscript(const QString& content)
{
    return element("Run", "BaselineAlignment='Subscript'", content);
}

QString superscript(const QString& content)
{
    return element("Run", "BaselineAlignment='Superscript'", content);
}

QString fraction(const QString& numerator, const QString& denominator)
{
    const QString centred = "HorizontalAlignment='Center' Margin='2,0'";
    return element("StackPanel", "Margin='4,0,2,0'",
                   element("TextBlock", centred, numerator) +
                       element("Polyline", "Points='0,0 1,0' Stretch='Fill' Margin='0,1'", {}) +
                       element("TextBlock", centred, denominator));
}

QString colored(const QString& content, const QColor& color)
{
    return element("Run", "Foreground='" + color.name() + '\'', content);
}

QString formula(const QString& content, int fontSize)
{
    return element("TextBlock",
                   QString("FontFamily='Times New Roman' FontSize='%1' HorizontalAlignment='Center' "
                           "VerticalAlignment='Center'")
                       .arg(fontSize),
                   content);
}

QString paragraph(const QString& content)
{
    return element("TextBlock", "TextWrapping='Wrap'", content);
}

QString column(const QStringList& blocks)
{
    return element("StackPanel", {}, blocks.join(QString()));
}

} // namespace markup
