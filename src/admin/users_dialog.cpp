#include "admin/users_dialog.h"

#include "common/messages.h"
#include "db/database_work.h"
#include "db/server_users.h"
#include "shared/grid/report_control.h"
#include "shared/help_dialog.h"
#include "shell/main_frame.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>

namespace {

/// What the server's first authentication method takes.
constexpr int kPasswordLength = 8;
constexpr QSize kMinimumSize(600, 360);
constexpr int kProfileWidth = 360;

enum UserColumn { NameColumn, ModeColumn, CommentColumn };

constexpr AccessMode kChosenModes[] = {AccessMode::Admin, AccessMode::User, AccessMode::Viewer,
                                       AccessMode::NoAccess};

/// Upper-cases what is typed.
class UpperCaseValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

bool isValidUserName(const QString& name)
{
    static const QRegularExpression pattern("^[A-Za-z][A-Za-z0-9]*$");
    return pattern.match(name).hasMatch();
}

/// "Профиль": one user, new or listed. Accepted only once the server has taken the change.
class CUserParamDlg final : public CHelpDlg {
public:
    /// Without a user it makes a new one. `listed` are the users that the new one's name must differ from.
    CUserParamDlg(const ServerUser* user, const QList<ServerUser>& listed, QWidget* parent)
        : CHelpDlg(DialogId::UserProfile, parent), m_user(user), m_listed(listed), m_name(new QLineEdit),
          m_password(new QLineEdit), m_repeat(new QLineEdit), m_mode(new QComboBox),
          m_comment(new QPlainTextEdit)
    {
        setObjectName("userProfileDialog");
        setWindowTitle(user ? "Редактирование пользователя" : "Новый пользователь");
        setWindowIcon(CMainFrame::GetCommandIcon(Command::Users));

        m_name->setObjectName("name");
        m_name->setMaxLength(kUserNameLength);
        m_name->setValidator(new UpperCaseValidator(m_name));
        for (QLineEdit* edit : {m_password, m_repeat}) {
            edit->setMaxLength(kPasswordLength);
            edit->setEchoMode(QLineEdit::Password);
        }
        m_password->setObjectName("password");
        m_repeat->setObjectName("repeat");
        m_mode->setObjectName("mode");
        for (const AccessMode mode : kChosenModes)
            m_mode->addItem(accessModeCaption(mode), static_cast<int>(mode));
        m_comment->setObjectName("comment");
        m_comment->setTabChangesFocus(true);
        m_comment->setFixedHeight(m_comment->fontMetrics().lineSpacing() * 3 + 2 * m_comment->frameWidth() +
                                  8);
        connect(m_comment, &QPlainTextEdit::textChanged, this, &CUserParamDlg::limitComment);

        if (user) {
            m_name->setText(user->name);
            m_name->setReadOnly(true);
            if (user->mode == AccessMode::Sysdba) {
                m_mode->addItem(accessModeCaption(AccessMode::Sysdba), static_cast<int>(AccessMode::Sysdba));
                m_mode->setEnabled(false);
            }
            m_mode->setCurrentIndex(user->mode ? m_mode->findData(static_cast<int>(*user->mode)) : -1);
            m_comment->setPlainText(user->comment);
        } else {
            m_mode->setCurrentIndex(-1);
        }

        auto* fields = new QFormLayout;
        fields->addRow("Имя пользователя", m_name);
        fields->addRow(user ? "Новый пароль" : "Пароль", m_password);
        fields->addRow("Подтверждение пароля", m_repeat);
        fields->addRow("Режим доступа", m_mode);
        fields->addRow("Комментарий", m_comment);

        auto* ok = new QPushButton("ОК"); // in Cyrillic, as in the message boxes
        ok->setObjectName("ok");
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        auto* cancel = new QPushButton("Отмена");
        cancel->setObjectName("cancel");
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(helpButton());
        buttons->addStretch();
        buttons->addWidget(ok);
        buttons->addWidget(cancel);

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(fields);
        layout->addLayout(buttons);
        setMinimumWidth(kProfileWidth);
        setFixedHeight(sizeHint().height());
        (user ? static_cast<QWidget*>(m_password) : m_name)->setFocus();
    }

    /// What the server now has; the password is not kept.
    const ServerUser& result() const { return m_result; }

    void accept() override
    {
        const QString name = m_name->text();
        const QString password = m_password->text();
        const auto refuse = [](QWidget* field, const QString& instruction, const QString& content = {}) {
            ShowTaskMessage(instruction, content);
            field->setFocus();
        };
        if (name.isEmpty())
            return refuse(m_name, "Введите имя пользователя.");
        if (!m_user &&
            std::ranges::any_of(m_listed, [&](const ServerUser& user) { return user.name == name; }))
            return refuse(m_name, "Пользователь с таким именем уже существует.",
                          "Пожалуйста, введите другое имя.");
        if (!isValidUserName(name))
            return refuse(
                m_name, "Недопустимое имя пользователя.",
                "Имя пользователя может состоять только из латинских букв и цифр, но первым символом "
                "должна быть буква.");
        if (!m_user && password.isEmpty())
            return refuse(m_password, "Введите пароль.");
        if (password != m_repeat->text())
            return refuse(m_repeat, "Пароли не совпадают.");
        if (m_mode->currentIndex() < 0)
            return refuse(m_mode, "Выберите режим доступа.");

        ServerUser user{.name = name,
                        .password = password,
                        .comment = m_comment->toPlainText(),
                        .mode = static_cast<AccessMode>(m_mode->currentData().toInt())};
        // An empty comment would not be sent, and the old one would stay.
        if (m_user && user.comment.isEmpty() && !m_user->comment.isEmpty())
            user.comment = " ";
        if (!databaseWork([&] { return m_user ? ModifyServerUser(user) : AddServerUser(user); }))
            return;
        user.password.clear();
        m_result = user;
        CHelpDlg::accept();
    }

private:
    void limitComment()
    {
        const QString text = m_comment->toPlainText();
        if (text.size() <= kUserCommentLength)
            return;
        const QSignalBlocker blocker(m_comment);
        m_comment->setPlainText(text.left(kUserCommentLength));
        m_comment->moveCursor(QTextCursor::End);
    }

    const ServerUser* m_user;
    const QList<ServerUser>& m_listed;
    QLineEdit* m_name;
    QLineEdit* m_password;
    QLineEdit* m_repeat;
    QComboBox* m_mode;
    QPlainTextEdit* m_comment;
    ServerUser m_result;
};

class CUsersDlg final : public CHelpDlg {
public:
    explicit CUsersDlg(QWidget* parent) : CHelpDlg(DialogId::Users, parent), m_grid(new CReportControl)
    {
        setObjectName("usersDialog");
        setWindowTitle("Пользователи");
        setWindowIcon(CMainFrame::GetCommandIcon(Command::Users));
        setMinimumSize(kMinimumSize);
        rememberPlacement("CUsersDlg");

        m_grid->setObjectName("users");
        m_grid->AddColumn({.caption = "Имя пользователя", .width = 150, .autoSize = true});
        m_grid->AddColumn({.caption = "Режим доступа", .width = 150, .autoSize = true});
        m_grid->AddColumn({.caption = "Комментарий", .width = 200, .autoSize = true});
        connect(m_grid, &CReportControl::focusChanged, this, &CUsersDlg::OnUserSelChanged);

        auto* tools = new QVBoxLayout;
        const auto addButton = [&](const char* name, const QString& caption, Command icon, auto action) {
            auto* button = new QPushButton(CMainFrame::GetCommandIcon(icon), caption);
            button->setObjectName(name);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, action);
            tools->addWidget(button);
            return button;
        };
        addButton("add", "Добавить", Command::Add, &CUsersDlg::OnAddUser);
        m_edit = addButton("modify", "Изменить", Command::Modify, &CUsersDlg::OnEditUser);
        m_delete = addButton("delete", "Удалить", Command::Remove, &CUsersDlg::OnDeleteUser);
        tools->addStretch();

        auto* close = new QPushButton("Закрыть");
        close->setObjectName("close");
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(helpButton());
        buttons->addStretch();
        buttons->addWidget(close);

        auto* caption = new QLabel("Пользователи Базы данных");
        caption->setBuddy(m_grid);
        auto* grid = new QGridLayout(this);
        grid->addWidget(caption, 0, 0);
        grid->addWidget(m_grid, 1, 0);
        grid->addLayout(tools, 1, 1);
        grid->addLayout(buttons, 2, 0, 1, 2);

        // An error has been shown, and the grid stays empty.
        runDatabaseWork([this] { ListServerUsers(ServerUsers); });
        FillUserGrid();
        m_grid->focusCell(0, NameColumn);
        OnUserSelChanged();
        m_grid->setFocus();
    }

private:
    void FillUserGrid()
    {
        m_grid->ClearRecords(GridPosition::Keep);
        for (qsizetype index = 0; index < ServerUsers.size(); ++index) {
            const ServerUser& user = ServerUsers[index];
            CListRecord& record = m_grid->AddListRecord();
            record.SetRecordID(index);
            record.AddTextItem(user.name);
            record.AddTextItem(user.mode ? accessModeCaption(*user.mode) : QString());
            record.AddTextItem(user.comment.trimmed());
        }
        m_grid->Populate();
        OnUserSelChanged();
    }

    ServerUser* focusedUser()
    {
        const CListRecord* record = m_grid->GetFocusedRecord();
        return record ? &ServerUsers[record->GetRecordID()] : nullptr;
    }

    void OnUserSelChanged()
    {
        const ServerUser* user = focusedUser();
        m_edit->setEnabled(user);
        m_delete->setEnabled(user && user->name != kSuperuserName);
    }

    void OnAddUser()
    {
        CUserParamDlg dialog(nullptr, ServerUsers, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        ServerUsers.append(dialog.result());
        FillUserGrid();
        m_grid->focusCell(static_cast<int>(ServerUsers.size()) - 1, NameColumn);
        OnUserSelChanged();
    }

    void OnEditUser()
    {
        ServerUser* user = focusedUser();
        if (!user)
            return;
        CUserParamDlg dialog(user, ServerUsers, this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        *user = dialog.result();
        FillUserGrid();
    }

    void OnDeleteUser()
    {
        const ServerUser* user = focusedUser();
        if (!user || user->name == kSuperuserName ||
            !askYesNo(QString("Вы дейтсвительно хотите удалить пользователя %1?").arg(user->name)) ||
            !databaseWork([name = user->name] { return DeleteServerUser(name); }))
            return;
        ServerUsers.removeAt(user - ServerUsers.data());
        FillUserGrid();
    }

    QList<ServerUser> ServerUsers;
    CReportControl* m_grid;
    QPushButton* m_edit;
    QPushButton* m_delete;
};

} // namespace

void ShowUsersDlg(QWidget* parent)
{
    if (!CMainFrame::CheckAccess(DialogId::Users))
        return;
    CUsersDlg dialog(parent);
    dialog.exec();
}
