#pragma once

#include "propertydialog.h"
#include "richtextruler.h"

#include <QHash>
#include <QString>

#include <functional>

class QAction;
class QFontComboBox;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class TVARazeraRichtext;

// The rich text element's editor: a small word processor over a copy of the element's
// text, with character and paragraph formatting, a ruler for the indents, the two
// template markers, RTF and text files, find and replace, and print. The element's text
// travels in and out as RTF (the form the report file keeps); nothing reaches the
// element before OK (or Exit).
class RichTextDialog : public PropertyDialog
{
    Q_OBJECT

public:
    static constexpr const char *kUntitled = "Untitled";

    RichTextDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraRichtext *element);

    QTextEdit *editor() const { return m_editor; }
    RichTextRuler *ruler() const { return m_ruler; }
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QString fileName() const { return m_fileName; }

    // File commands. Each reports its own failures and returns false for them (and for
    // a cancelled choice); the text stays as it was.
    void newText();
    bool openFile();
    bool save();
    bool saveAs();
    bool print();
    // Reads a file into the editor (RTF, or anything else as plain text).
    bool loadFile(const QString &fileName);
    // Writes the editor's text: plain text for a ".txt" name, RTF otherwise.
    bool writeFile(const QString &fileName);

    // Asks for a text and selects its next occurrence after the cursor (wrapping once).
    bool find();
    // Asks for a text and its replacement and replaces every occurrence; the count.
    int replaceAll();

    // How the text is printed; the default shows the print dialog and prints. Returns
    // an empty text on success, a reason otherwise ("" also when cancelled quietly is
    // not possible: a cancel returns "cancelled" and is not reported).
    using Printer = std::function<QString(QTextDocument &document, const QString &title, QWidget *parent)>;
    static void setPrinter(Printer printer);

    static constexpr qint64 kMaxFileBytes = 64LL * 1024 * 1024;

protected:
    // Tab types a tab in the text; Ctrl+Tab and Ctrl+Shift+Tab leave the editor.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildActions();
    void buildToolBar(class QVBoxLayout *layout);
    void buildMenus(class QVBoxLayout *layout);
    QAction *addAction(const QString &name, const QString &text, const QString &hint = QString());
    void mergeFormat(const QTextCharFormat &format);
    void refreshFromText();
    void setAlignment(Qt::Alignment alignment);
    void toggleBullets(bool on);
    void applyFontSize();
    void chooseFont();
    void insertExpression();
    void insertDeleteMark();
    void applyIndents(const RichTextRuler::Indents &indents);
    void setFileName(const QString &fileName);
    bool askToSaveChanges();

    TVARazeraRichtext *m_element;
    QTextEdit *m_editor;
    RichTextRuler *m_ruler;
    QFontComboBox *m_fontName;
    StepEdit *m_fontSize;
    QHash<QString, QAction *> m_actions;
    QString m_fileName;
    bool m_updating = false;
};
