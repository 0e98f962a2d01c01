#include "shared/task_dialog.h"

#include "platform/desktop.h"
#include "shared/gui_thread.h"
#include "shared/skin.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QThread>
#include <QToolButton>

namespace {

constexpr int kIconSize = 32;
constexpr int kTextWidth = 420;
constexpr int kMargin = 16;

std::vector<MessageResult> resultsOf(MessageButtons buttons)
{
    using enum MessageResult;
    switch (buttons) {
    case MessageButtons::OkCancel:
        return {Ok, Cancel};
    case MessageButtons::YesNoCancel:
        return {Yes, No, Cancel};
    case MessageButtons::YesNo:
        return {Yes, No};
    case MessageButtons::RetryCancel:
        return {Retry, Cancel};
    default:
        return {Ok};
    }
}

QString captionOf(MessageResult result)
{
    switch (result) {
    case MessageResult::Cancel:
        return "Отмена";
    case MessageResult::Retry:
        return "&Повтор";
    case MessageResult::Yes:
        return "&Да";
    case MessageResult::No:
        return "&Нет";
    default:
        return "ОК";
    }
}

QLabel* wrappingLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFixedWidth(kTextWidth);
    label->hide();
    return label;
}

bool onGuiThread()
{
    return QThread::currentThread() == qApp->thread();
}

/// Builds and runs the dialog on the GUI thread, under the arrow cursor even when the caller shows the wait
/// one.
template <class Dialog, class... Arguments>
int runDialog(const Arguments&... arguments)
{
    int result = 0;
    runOnGuiThread([&] {
        QWidget* modal = QApplication::activeModalWidget();
        Dialog dialog(arguments..., modal ? modal : QApplication::activeWindow());
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        result = dialog.exec();
        QApplication::restoreOverrideCursor();
    });
    return result;
}

} // namespace

CTaskDialog::CTaskDialog(QWidget* parent)
    : QDialog(parent), m_icon(new QLabel), m_instruction(wrappingLabel("instruction")),
      m_content(wrappingLabel("content")), m_body(new QVBoxLayout), m_buttons(new QDialogButtonBox)
{
    setObjectName("taskDialog");
    setWindowTitle(QGuiApplication::applicationDisplayName());

    m_instruction->setTextFormat(Qt::PlainText);
    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * 1.25);
    m_instruction->setFont(large);
    QPalette heading;
    heading.setColor(QPalette::WindowText, skin::kHeading);
    m_instruction->setPalette(heading);
    m_content->setTextFormat(Qt::RichText);
    connect(m_content, &QLabel::linkActivated, this, &openWebAddress);

    m_body->setSpacing(10);
    m_body->addWidget(m_instruction);
    m_body->addWidget(m_content);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(m_icon, 0, Qt::AlignTop);
    top->addLayout(m_body);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(kMargin, kMargin, kMargin, 12);
    page->setSpacing(kMargin);
    page->setSizeConstraint(QLayout::SetFixedSize);
    page->addLayout(top);
    page->addWidget(m_buttons);
}

CTaskDialog::CTaskDialog(const Message& message, QWidget* parent) : CTaskDialog(parent)
{
    setMainIcon(message.icon);
    setInstruction(message.instruction);
    setContent(message.content, message.link);
    const auto results = resultsOf(message.buttons);
    for (const MessageResult result : results)
        addButton(result);
    setEscapeId(static_cast<int>(results.back()));
}

void CTaskDialog::setMainIcon(MessageIcon icon)
{
    m_icon->setVisible(icon != MessageIcon::None);
    const auto standard = icon == MessageIcon::Error         ? QStyle::SP_MessageBoxCritical
                          : icon == MessageIcon::Information ? QStyle::SP_MessageBoxInformation
                                                             : QStyle::SP_MessageBoxWarning;
    m_icon->setPixmap(
        style()->standardIcon(standard).pixmap(QSize(kIconSize, kIconSize), devicePixelRatio()));
}

void CTaskDialog::setInstruction(const QString& text)
{
    m_instruction->setText(text);
    m_instruction->setVisible(!text.isEmpty());
}

void CTaskDialog::setContent(const QString& text, const MessageLink& link)
{
    QString html = text.toHtmlEscaped();
    if (!link.label.isEmpty()) {
        const QString label = link.label.toHtmlEscaped();
        html += isWebAddress(link.address)
                    ? "<a href=\"" + link.address.toHtmlEscaped() + "\">" + label + "</a>."
                    : label + '.';
    }
    m_content->setText("<p style=\"white-space:pre-wrap\">" + html + "</p>");
    m_content->setVisible(!html.isEmpty());
}

QPushButton* CTaskDialog::addButton(const QString& text, int id)
{
    const bool first = m_buttons->buttons().isEmpty();
    QPushButton* button =
        m_buttons->addButton(text, QDialogButtonBox::AcceptRole); // one role keeps the order
    button->setDefault(first);
    connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
    return button;
}

QPushButton* CTaskDialog::addButton(MessageResult result)
{
    return addButton(captionOf(result), static_cast<int>(result));
}

QPushButton* CTaskDialog::addCommandLink(const QString& text, const QString& description, int id)
{
    auto* button = new QCommandLinkButton(text, description);
    m_body->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
    return button;
}

void CTaskDialog::reject()
{
    if (m_escapeId)
        done(*m_escapeId);
}

void CTaskDialog::setDetails(const QString& text)
{
    auto* details = new QPlainTextEdit(text);
    details->setObjectName("details");
    details->setReadOnly(true);
    auto* toggle = new QToolButton;
    toggle->setObjectName("detailsToggle");
    toggle->setCheckable(true);
    toggle->setAutoRaise(true);
    toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    const auto unfold = [=](bool unfolded) {
        toggle->setText(unfolded ? "Скрыть подробности" : "Подробнее");
        toggle->setArrowType(unfolded ? Qt::UpArrow : Qt::DownArrow);
        details->setVisible(unfolded);
    };
    connect(toggle, &QToolButton::toggled, this, unfold);
    m_body->addWidget(toggle, 0, Qt::AlignLeft);
    layout()->addWidget(details);
    unfold(false);
}

CErrorDlg::CErrorDlg(const QString& detail, const QString& supportUrl, QWidget* parent) : CTaskDialog(parent)
{
    constexpr int kCloseId = 101;
    setMainIcon(MessageIcon::Error);
    setInstruction("Произошла исключительная ситуация Базы данных.");
    setContent("Если данная ситуация повторяется более одного раза, \nсообщите о ней в ",
               {"службу техподдержки программы", supportUrl});
    setDetails(detail);

    QPushButton* copy = buttonBox().addButton("Скопировать в буфер", QDialogButtonBox::AcceptRole);
    copy->setObjectName("copy");
    connect(copy, &QPushButton::clicked, this, [detail] {
        ShowTaskMessage(CopyTextToClipboard(detail) ? "Описание ошибки скопировано в буфер обмена."
                                                    : "Не удалось скопировать данные в буфер обмена.");
    });
    QPushButton* close = addButton("Закрыть", kCloseId);
    close->setDefault(true);
    close->setFocus();
    setEscapeId(kCloseId);
}

bool CopyTextToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    return QGuiApplication::clipboard()->text() == text;
}

MessageResult DialogPresenter::show(const Message& message)
{
    return static_cast<MessageResult>(runDialog<CTaskDialog>(message));
}

void DialogPresenter::showDatabaseError(const QString& detail, const QString& supportUrl)
{
    runDialog<CErrorDlg>(detail, supportUrl);
}

void DialogPresenter::beginWait()
{
    if (onGuiThread())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void DialogPresenter::endWait()
{
    if (onGuiThread())
        QApplication::restoreOverrideCursor();
}
