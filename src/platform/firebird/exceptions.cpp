/*
 * Tells lost-connection errors from the rest and words the two messages for text that cannot be
 * stored.
 */
#include "platform/firebird/exceptions.h"

#include <ibase.h>

namespace fb {

bool engine::isConnectionLost(int code)
{
    return code == kNoAnswer || code == kCancelled || code == isc_network_error || code == isc_net_read_err ||
           code == isc_net_write_err || code == isc_lost_db_connection || code == isc_att_shutdown ||
           code == isc_shutdown;
}

// One arg() call with three strings fills the places in a single pass, so a "%1" typed in the
// user's own text stays as typed. At most forty characters are quoted.
TextTooLong::TextTooLong(const QString& text, qsizetype limit)
    : ValueException("Текст слишком длинный.",
                     QString("Допустимо символов: %1, введено: %2.\nСократите текст «%3…».")
                         .arg(QString::number(limit), QString::number(text.size()), text.left(40)))
{
}

UnsupportedCharacter::UnsupportedCharacter(const QString& character)
    : ValueException("Текст содержит недопустимый символ.",
                     QString("Символ «%1» не может быть записан в Базу данных. Удалите или замените его.")
                         .arg(character))
{
}

} // namespace fb
