#include "shell/about_dialog.h"

#include "db/settings.h"
#include "platform/desktop.h"
#include "platform/installation.h"
#include "platform/version.h"
#include "shell/banner.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* addFact(QFormLayout& form, const QString& caption, const char* name, const QString& text)
{
    auto* value = new QLabel(text);
    value->setObjectName(name);
    value->setTextFormat(Qt::PlainText);
    form.addRow(caption, value);
    return value;
}

/// An address that is not configured gets no row, and one that is not the web's no link.
void addAddress(QFormLayout& form, const QString& caption, const char* name, const QString& address)
{
    if (address.isEmpty())
        return;
    QLabel* value = addFact(form, caption, name, address);
    if (!isWebAddress(address))
        return;
    value->setTextFormat(Qt::RichText);
    value->setText(QString("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()));
    QObject::connect(value, &QLabel::linkActivated, value, &openWebAddress);
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("aboutDialog");
    setWindowTitle("О программе  ТАВО-Оценка");

    auto* facts = new QFormLayout;
    addFact(*facts, "Версия программы:", "programVersion", GetProgramVersion());
    addFact(*facts, "Версия базы данных:", "databaseVersion", QString::number(GetSettingsBuild()));
    addAddress(*facts, "Техподдержка:", "supportLink", GetSettingsSupportUrl());
    addAddress(*facts, "Сайт:", "siteLink", Installation::load().siteUrl);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton("Закрыть", QDialogButtonBox::AcceptRole)->setObjectName("close");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    QBoxLayout& body = layOutUnderBanner(*this);
    body.addLayout(facts);
    body.addWidget(buttons);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}
