#include "shared/help.h"

#include "shared/icons.h"
#include "shared/skin.h"

#include <QBoxLayout>
#include <QCollator>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {

constexpr auto kFolder = ":/help/";
constexpr auto kContents = "contents.html";
constexpr QSize kViewerSize(680, 560);
constexpr int kPageMargin = 18;

QString readPage(const QString& name)
{
    QFile file(kFolder + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString contentsPage()
{
    static const QRegularExpression title("<title>(.*)</title>");
    const QCollator collator(QLocale::Russian);
    std::multimap<QString, QString, QCollator> pages(collator);
    for (const QString& name : QDir(kFolder).entryList({"*.html"}))
        pages.emplace(title.match(readPage(name)).captured(1), name);

    QString html = "<h1>Содержание</h1><ul>";
    for (const auto& [caption, name] : pages)
        html += QString("<li><a href=\"%1\">%2</a></li>").arg(name, caption);
    return html + "</ul>";
}

class HelpBrowser final : public QTextBrowser {
public:
    QVariant loadResource(int type, const QUrl& url) override
    {
        if (type != QTextDocument::HtmlResource)
            return QTextBrowser::loadResource(type, url);
        const QString page = readPage(url.fileName());
        return page.isEmpty() ? contentsPage() : page;
    }
};

class HelpViewer final : public QDialog {
    Q_OBJECT

public:
    explicit HelpViewer(QWidget* parent) : QDialog(parent), m_browser(new HelpBrowser)
    {
        setObjectName("helpViewer");
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle("Справка");
        setWindowIcon(namedIcon("help"));
        resize(kViewerSize);

        m_browser->setObjectName("helpPage");
        m_browser->document()->setDocumentMargin(kPageMargin);
        m_browser->document()->setDefaultStyleSheet(helpStyleSheet());

        auto* buttons = new QHBoxLayout;
        const auto addButton = [&](const char* name, const QString& text, const QIcon& icon, auto slot) {
            auto* button = new QPushButton(icon, text);
            button->setObjectName(name);
            button->setAutoDefault(false);
            connect(button, &QPushButton::clicked, this, slot);
            buttons->addWidget(button);
            return button;
        };
        QPushButton* back =
            addButton("helpBack", "Назад", namedIcon("previous"), [this] { m_browser->backward(); });
        back->setEnabled(false);
        connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
        addButton("helpContents", "Содержание", namedIcon("list-page"), [this] { showPage(kContents); });
        buttons->addStretch();
        addButton("helpClose", "Закрыть", {}, [this] { close(); });

        auto* page = new QVBoxLayout(this);
        page->addWidget(m_browser);
        page->addLayout(buttons);
    }

    void showPage(const QString& name)
    {
        m_browser->setSource(QUrl(name));
        show();
        raise();
        activateWindow();
    }

private:
    QTextBrowser* m_browser;
};

HelpViewer& viewerOf(QWidget* parent)
{
    QWidget* window = parent ? parent->window() : nullptr;
    auto* viewer = window ? window->findChild<HelpViewer*>({}, Qt::FindDirectChildrenOnly) : nullptr;
    return viewer && viewer->isVisible() ? *viewer : *new HelpViewer(window);
}

} // namespace

void showHelp(DialogId dialog, QWidget* parent)
{
    viewerOf(parent).showPage(QString::number(helpTopic(dialog)) + ".html");
}

void showHelpContents(QWidget* parent)
{
    viewerOf(parent).showPage(kContents);
}

void showHelpPage(const QString& name, QWidget* parent)
{
    viewerOf(parent).showPage(name);
}

#include "help.moc"
