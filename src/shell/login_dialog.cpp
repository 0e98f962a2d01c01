/*
 * Collects the login and passes it to logIn, closing only when that succeeds. The constructor
 * builds the fields, fills them from the remembered login and then offers the own server's
 * password, which later edits of user, server or database offer again. Two flags record where the
 * password came from, so that a typed one is not replaced. logIn is given waitFor as a callback,
 * which runs a nested event loop; reject ends that loop through m_waiting and m_gaveUp instead of
 * closing the dialog.
 */
#include "shell/login_dialog.h"

#include "common/messages.h"
#include "db/login.h"
#include "platform/profile.h"
#include "shared/browse_edit.h"
#include "shared/icons.h"
#include "shell/banner.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

namespace {

constexpr int kWidth = 440;
/// How often the wait for the server looks whether it has answered.
constexpr int kPollMilliseconds = 30;
constexpr auto kDatabaseFilter = "FireBird dastabase (*.fdb);;All Files (*.*)";

// Rejects nothing: it uses the validator's right to change the text to turn it into capitals, so
// "sysdba" becomes "SYSDBA" as it is typed.
class UpperCase final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override
    {
        text = text.toUpper();
        return Acceptable;
    }
};

} // namespace

CLoginDlg::CLoginDlg(QWidget* parent)
    : CHelpDlg(DialogId::Login, parent), m_user(new QLineEdit), m_password(new QLineEdit),
      m_server(new QLineEdit), m_database(new CBrowseEdit(CBrowseEdit::Kind::Open, kDatabaseFilter)),
      m_remember(new QCheckBox("Запомнить пароль"))
{
    setObjectName("loginDialog");
    setWindowTitle("Авторизация");
    setWindowIcon(namedIcon("login"));
    rememberPlacement("CLoginDlg");

    QBoxLayout& body = layOutUnderBanner(*this);
    body.addWidget(createFields());
    body.addLayout(createButtons());
    setMinimumWidth(kWidth);
    // Taken from the size hint, so the content must already be in place; the user can change only
    // the width.
    setFixedHeight(sizeHint().height());

    offerRememberedLogin();
    for (QLineEdit* field : {m_user, m_server, static_cast<QLineEdit*>(m_database)})
        connect(field, &QLineEdit::textEdited, this, &CLoginDlg::offerOwnServerPassword);
    connect(m_password, &QLineEdit::textEdited, this, [this](const QString& typed) {
        // textEdited comes from the user's editing and not from setText, so a password filled in
        // by code does not count as typed. Emptying the field lifts the mark, and the own server's
        // password may be offered again.
        m_passwordTyped = !typed.isEmpty();
        m_ownPasswordShown = false;
    });
}

QWidget* CLoginDlg::createFields()
{
    m_user->setValidator(new UpperCase(this));
    m_password->setEchoMode(QLineEdit::Password);
    m_server->setPlaceholderText("этот компьютер");

    auto* box = new QGroupBox;
    auto* form = new QFormLayout(box);
    const auto addField = [form](const QString& label, const char* name, QWidget* field) {
        field->setObjectName(name);
        form->addRow(label, field);
    };
    addField("Имя пользователя:", "user", m_user);
    addField("Пароль:", "password", m_password);
    addField("Сервер:", "server", m_server);
    addField("База данных:", "database", m_database);
    addField({}, "rememberPassword", m_remember);
    return box;
}

QLayout* CLoginDlg::createButtons()
{
    auto* enter = new QPushButton("Войти", this);
    enter->setObjectName("enter");
    enter->setDefault(true);
    m_enter = enter;
    connect(enter, &QPushButton::clicked, this, &CLoginDlg::accept);
    auto* cancel = new QPushButton("Отмена", this);
    cancel->setObjectName("cancel");
    connect(cancel, &QPushButton::clicked, this, &CLoginDlg::reject);

    m_waitText = new QLabel("Соединение с сервером…");
    m_waitText->setObjectName("connecting");
    m_waitText->hide();
    auto* row = new QHBoxLayout;
    row->addWidget(helpButton());
    row->addWidget(m_waitText);
    row->addStretch();
    row->addWidget(enter);
    row->addWidget(cancel);
    return row;
}

void CLoginDlg::offerRememberedLogin()
{
    const RememberedLogin remembered = RememberedLogin::load();
    m_user->setText(remembered.user);
    m_password->setText(remembered.password);
    m_server->setText(remembered.server);
    m_database->setText(remembered.database);
    m_remember->setChecked(!remembered.password.isEmpty());
    (remembered.user.isEmpty() ? m_user : m_password)->setFocus();
    // Called by hand after the fields are filled, because setText emits no textEdited. A
    // remembered password is not a typed one, so the own server's may replace it.
    offerOwnServerPassword();
    if (!remembered.withheldBecause.isEmpty())
        ShowTaskMessage("Сохраненный пароль не подставлен.", remembered.withheldBecause);
}

/// SYSDBA's password of the user's own server, whatever login the profile remembers, unless a password has
/// been typed; taken away again when the fields no longer name that login.
void CLoginDlg::offerOwnServerPassword()
{
    const QString own =
        OwnServerLogin::load().passwordFor(m_user->text(), m_server->text(), m_database->text());
    if (!m_passwordTyped && !own.isEmpty()) {
        m_password->setText(own);
        m_ownPasswordShown = true;
    } else if (m_ownPasswordShown && own.isEmpty()) {
        // Clears only what this method put in: typing resets the flag, so a typed password
        // survives a change of server.
        m_password->clear();
        m_ownPasswordShown = false;
    }
}

void CLoginDlg::accept()
{
    const fb::Login typed{.server = m_server->text(),
                          .database = m_database->text(),
                          .user = m_user->text(),
                          .password = m_password->text()};
    // A false answer leaves the dialog open with its fields as they were, ready for another try.
    if (logIn(typed, m_remember->isChecked(), [this](const LoginProbe& probe) { return waitFor(probe); }))
        CHelpDlg::accept();
}

void CLoginDlg::reject()
{
    // accept is still on the stack during the wait, so the nested loop has to end and unwind
    // before the dialog may close. A second call, after the wait, closes it.
    if (m_waiting) {
        m_waiting->quit(); // gives up waiting; the dialog stays
        m_gaveUp = true;
        return;
    }
    CHelpDlg::reject();
}

bool CLoginDlg::waitFor(const LoginProbe& probe)
{
    if (probe.done())
        return true;
    // The fields keep what was typed; only «Отмена» answers, and ends the wait.
    QList<std::pair<QWidget*, bool>> locked;
    const QList<QWidget*> fields = {m_user, m_password, m_server, m_database, m_remember, m_enter};
    for (QWidget* widget : fields) {
        // The earlier state is kept so that a widget that was already disabled does not come back
        // enabled.
        locked.append({widget, widget->isEnabled()});
        widget->setEnabled(false);
    }
    m_waitText->show();
    const WaitCursor cursor;
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        if (probe.done())
            loop.quit();
    });
    poll.start(kPollMilliseconds);
    // Points to a local object and tells reject that a wait is on, so it must be null again before
    // this method returns.
    m_waiting = &loop;
    m_gaveUp = false;
    loop.exec();
    m_waiting = nullptr;
    m_waitText->hide();
    for (const auto& [widget, enabled] : locked)
        widget->setEnabled(enabled);
    // The loop ends in two ways, by the poll or by reject; only the flag tells them apart.
    return !m_gaveUp;
}
