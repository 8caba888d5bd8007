/*
 * Shows a Markdown guide, or a site's help file in its place, in a text browser and finds sections
 * by their headings. showSection keeps a single window, has showGuide load the right document, and
 * scrolls with goToSection once the window is shown. Sections are not indexed: headings,
 * goToSection and currentHeading walk the text blocks of the loaded document and look at their
 * heading levels. fitPictures scales the pictures at construction and again on each resize.
 */
#include "helpwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QShortcut>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kGuide = QStringLiteral("qrc:/quillon/help/guide.md");

// "The designer window" and "the-designer-window" name the same heading.
QString anchorOf(const QString &heading)
{
    QString anchor;
    for (const QChar c : heading.trimmed().toLower()) {
        // Other characters are dropped, but the spaces around them still count: "Files & folders"
        // becomes "files--folders".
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
    // Escape closes help, as it closes every window the designer opens.
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // The key also works while the focus is in a child, such as the browser.
    close->setContext(Qt::WidgetWithChildrenShortcut);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    fitPictures();
}

void HelpWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPictures();
}

void HelpWindow::fitPictures()
{
    QTextDocument *doc = m_browser->document();
    // The text width without the document's margins and 4 spare pixels. The floor of 100 keeps the
    // width positive while the window is very narrow.
    const double room = std::max(100.0, m_browser->viewport()->width() - 2 * doc->documentMargin() - 4);
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    // Pictures are collected first and changed afterwards, because changing formats during the
    // walk could upset the block and fragment iterators. The positions stay good, as a new format
    // adds or removes no characters.
    QList<Picture> pictures;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextImageFormat f = it.fragment().charFormat().toImageFormat(); f.isValid())
                pictures.append({it.fragment().position(), it.fragment().length(), f});
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    for (Picture &p : pictures) {
        const QVariant resource = doc->resource(QTextDocument::ImageResource, QUrl(p.format.name()));
        // The resource may be a decoded image or the raw bytes of its file. A picture that gives
        // no image either way keeps its format.
        QImage image = resource.value<QImage>();
        if (image.isNull() && resource.typeId() == QMetaType::QByteArray)
            image = QImage::fromData(resource.toByteArray());
        if (image.isNull() || image.width() <= 0)
            continue;
        // Measured from the image and not from its last format, so a picture shrunk earlier grows
        // back as the window widens, up to its own width. With room for 728, a picture of 1456 by
        // 600 is shown at 728 by 300.
        const double width = std::min<double>(image.width(), room);
        // A picture already at this width is left alone, which spares the document an edit and a
        // new layout.
        if (qFuzzyCompare(p.format.width(), width))
            continue;
        p.format.setWidth(width);
        p.format.setHeight(image.height() * width / image.width());
        // Selects just the picture, so that the format does not reach the text around it.
        cursor.setPosition(p.position);
        cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(p.format);
    }
    cursor.endEditBlock();
}

HelpWindow *HelpWindow::showSection(const QString &section, QWidget *from, const QString &helpFile)
{
    // Becomes null by itself when the window is deleted, which happens on closing; the next call
    // then makes a new one.
    static QPointer<HelpWindow> window;
    if (!window) {
        // `from` matters only here: a window that is already open keeps its first parent.
        window = new HelpWindow(from ? from->window() : nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    // A folder can be readable too, hence the second test.
    window->showGuide(QFileInfo(helpFile).isReadable() && QFileInfo(helpFile).isFile() ? helpFile : QString());
    window->show();
    window->raise();
    window->activateWindow();
    // Comes last, because loading another document returns to its start and block positions depend
    // on the width the text is laid out at.
    window->goToSection(section);
    return window;
}

void HelpWindow::showGuide(const QString &helpFile)
{
    // An empty name matches the guide the constructor loaded, so the first call for the built-in
    // guide loads nothing twice.
    if (helpFile == m_helpFile)
        return;
    m_helpFile = helpFile;
    if (helpFile.isEmpty()) {
        m_browser->setSource(QUrl(kGuide), QTextDocument::MarkdownResource);
        return;
    }
    const QString suffix = QFileInfo(helpFile).suffix().toLower();
    // The suffix is compared in lower case, so "HELP.MD" is Markdown too. For other suffixes the
    // browser decides the kind.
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
    // Both sides are reduced to anchors, so a heading's text and its anchor find the same block.
    // Of repeated headings the first wins.
    const QString wanted = anchorOf(section);
    for (QTextBlock b = m_browser->document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0 || anchorOf(b.text()) != wanted)
            continue;
        QTextCursor cursor(b);
        // Moving the cursor only brings the heading into view; the scroll bar then puts it at the
        // top, as far as the bar's range allows.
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
        // The extra pixel makes up for goToSection cutting the position to a whole number. A
        // heading at 120.6 is scrolled to 120, and without it the previous heading would be
        // reported.
        if (m_browser->document()->documentLayout()->blockBoundingRect(b).top() > y + 1)
            break;
        current = b.text();
    }
    // Empty when the view is above the first heading.
    return current;
}
