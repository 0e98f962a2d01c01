#include "editor/app/command_line.h"

#include <QRegularExpression>

#include <array>
#include <optional>

namespace editor {

namespace {

enum class Value { File, Name, Id, User, Password, Server, Database, Type, Role };

constexpr std::array<std::pair<const char*, Value>, 9> kSwitches{{
    {"/f", Value::File},
    {"/n", Value::Name},
    {"/i", Value::Id},
    {"/l", Value::User},
    {"/ps", Value::Password},
    {"/s", Value::Server},
    {"/d", Value::Database},
    {"/t", Value::Type},
    {"/r", Value::Role},
}};

void join(QString& joined, const QString& piece)
{
    if (!joined.isEmpty() && !piece.isEmpty())
        joined += ' ';
    joined += piece;
}

/// "-v", "--verbose", "/x": a word that means to be an option, which no value here is. A negative number is
/// a value, and so is a path, which has a second slash or a dot.
bool looksLikeOption(const QString& token)
{
    static const QRegularExpression option("^(-{1,2}|/)[A-Za-z][A-Za-z0-9_-]*(=.*)?$");
    return option.match(token).hasMatch();
}

} // namespace

qint64 leadingInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype digits = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    bool ok = false;
    const qint64 value = text.mid(digits, i - digits).toLongLong(&ok);
    return ok ? (negative ? -value : value) : 0;
}

CEditorCommandLineInfo CEditorCommandLineInfo::parse(const QStringList& arguments)
{
    CEditorCommandLineInfo line;
    std::optional<Value> state;   // none before the first switch
    bool valueGiven = true;       // the last switch has its value
    const auto integer = [&](const QString& token) {
        bool ok = false;
        const qint64 value = token.toLongLong(&ok);
        line.m_wellFormed &= ok;
        return value;
    };
    for (const QString& token : arguments) {
        const auto* found = std::ranges::find(
            kSwitches, token, [](const auto& entry) { return QString::fromLatin1(entry.first); });
        if (found != kSwitches.end()) {
            line.m_wellFormed &= valueGiven;
            state = found->second;
            valueGiven = false;
            continue;
        }
        // A word before any switch, an option of some other program, or a second value of a switch that
        // takes one. A template's name is free text, whatever it looks like.
        const bool multiWord = state == Value::File || state == Value::Name || state == Value::Database;
        if (!state || (state != Value::Name && looksLikeOption(token)) || (valueGiven && !multiWord)) {
            line.m_wellFormed = false;
            continue;
        }
        valueGiven = true;
        switch (*state) {
        case Value::File:
            join(line.m_strFileName, token);
            break;
        case Value::Name:
            join(line.m_strReportName, token);
            break;
        case Value::Database:
            join(line.m_strDatabase, token);
            break;
        case Value::Id:
            line.m_nReportId = integer(token);
            break;
        case Value::Type:
            line.m_nReportType = static_cast<int>(integer(token));
            break;
        case Value::User:
            line.m_strUser = token;
            break;
        case Value::Password:
            line.m_strPassword = token;
            line.m_passwordGiven = true;
            break;
        case Value::Server:
            line.m_strServer = token;
            break;
        case Value::Role:
            line.m_strRole = token;
            break;
        }
    }
    line.m_wellFormed &= valueGiven;
    return line;
}

} // namespace editor
