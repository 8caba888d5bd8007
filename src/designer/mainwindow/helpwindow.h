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
    static HelpWindow *showSection(const QString &section, QWidget *from = nullptr);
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

    QTextBrowser *m_browser;
};
