#include "shared/icon_button.h"

namespace {

constexpr QSize kIconSize(16, 16);

} // namespace

CIconButton::CIconButton(const QIcon& icon, const QString& caption, QWidget* parent)
    : QPushButton(icon, caption, parent)
{
    setIconSize(kIconSize);
    setAutoDefault(false); // having been used, it must not take Enter from the dialog's own button
    if (caption.isEmpty())
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CIconButton::sizeHint() const
{
    const QSize usual = QPushButton::sizeHint();
    return text().isEmpty() ? QSize(usual.height(), usual.height()) : usual;
}
