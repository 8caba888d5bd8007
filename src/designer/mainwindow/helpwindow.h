#pragma once

#include <QWidget>

class QTextBrowser;

// The user guide in a window of its own, opened from F1 at the section of the window the
// key was pressed in. The guide is built into the program, so help works wherever the
// program was copied to.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Shows the one help window (made on first use) at the section whose heading is
    // `section` (an anchor such as "the-designer-window" or the heading's text); the
    // start of the guide when no heading matches.
    // `helpFile` is the site's own help (Markdown, HTML or plain text) that replaces the
    // guide; empty, or a file that cannot be read: the built-in guide.
    static HelpWindow *showSection(const QString &section, QWidget *from = nullptr,
                                   const QString &helpFile = QString());
    // The file shown: the site's help file, or empty for the built-in guide.
    QString helpFile() const { return m_helpFile; }
    // The section headings of the guide, in order.
    QStringList headings() const;
    // The heading shown at the top of the window.
    QString currentHeading() const;
    bool goToSection(const QString &section);

    QTextBrowser *browser() const { return m_browser; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Pictures wider than the page of text are shown at its width (their proportions kept).
    void fitPictures();
    void showGuide(const QString &helpFile);

    QTextBrowser *m_browser;
    QString m_helpFile;
};
