#include "helpwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

const QString kGuide = QStringLiteral("qrc:/quillon/help/guide.md");

// "The designer window" and "the-designer-window" name the same heading.
QString anchorOf(const QString &heading)
{
    QString anchor;
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber())
            anchor += c;
        else if (c == u' ' || c == u'-')
            anchor += u'-';
    }
    return anchor;
}

} // namespace

HelpWindow::HelpWindow(QWidget *parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Tavora Reporter - Help"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({QStringLiteral(":/quillon/help")});
    m_browser->setSource(QUrl(kGuide), QTextDocument::MarkdownResource);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(760, 820);
}

HelpWindow *HelpWindow::showSection(const QString &section, QWidget *from, const QString &helpFile)
{
    static QPointer<HelpWindow> window;
    if (!window) {
        window = new HelpWindow(from ? from->window() : nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->showGuide(QFileInfo(helpFile).isReadable() && QFileInfo(helpFile).isFile() ? helpFile : QString());
    window->show();
    window->raise();
    window->activateWindow();
    window->goToSection(section);
    return window;
}

void HelpWindow::showGuide(const QString &helpFile)
{
    if (helpFile == m_helpFile)
        return;
    m_helpFile = helpFile;
    if (helpFile.isEmpty()) {
        m_browser->setSource(QUrl(kGuide), QTextDocument::MarkdownResource);
        return;
    }
    const QString suffix = QFileInfo(helpFile).suffix().toLower();
    const auto kind = suffix == QLatin1String("md") ? QTextDocument::MarkdownResource
        : (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) ? QTextDocument::HtmlResource
                                                                               : QTextDocument::UnknownResource;
    m_browser->setSource(QUrl::fromLocalFile(helpFile), kind);
}

QStringList HelpWindow::headings() const
{
    QStringList list;
    for (QTextBlock b = m_browser->document()->begin(); b.isValid(); b = b.next())
        if (b.blockFormat().headingLevel() > 0)
            list << b.text();
    return list;
}

bool HelpWindow::goToSection(const QString &section)
{
    const QString wanted = anchorOf(section);
    for (QTextBlock b = m_browser->document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0 || anchorOf(b.text()) != wanted)
            continue;
        QTextCursor cursor(b);
        m_browser->setTextCursor(cursor);
        const int y = int(m_browser->document()->documentLayout()->blockBoundingRect(b).top());
        m_browser->verticalScrollBar()->setValue(y);
        return true;
    }
    m_browser->verticalScrollBar()->setValue(0);
    return false;
}

QString HelpWindow::currentHeading() const
{
    const int y = m_browser->verticalScrollBar()->value();
    QString current;
    for (QTextBlock b = m_browser->document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0)
            continue;
        if (m_browser->document()->documentLayout()->blockBoundingRect(b).top() > y + 1)
            break;
        current = b.text();
    }
    return current;
}
