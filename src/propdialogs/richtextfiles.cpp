/*
 * Carries out the dialog's file, print, find and replace commands. Open first settles unsaved
 * changes, then passes the chosen name to loadFile; Save goes to writeFile, by way of saveAs while
 * the text has no file. The document's modified flag and m_fileName change together, and only
 * after a read or write has succeeded or the text was cleared.
 */
#include "richtextdialog.h"

#include "platform/rtf/rtf.h"
#include "platform/userinteraction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Both letter cases are listed for file systems and dialogs that match patterns case-sensitively.
QString fileFilter()
{
    return QStringLiteral("Rich Text Files (*.rtf *.RTF);;Text Files (*.txt *.TXT)");
}

QString shownName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// The word "cancelled" is matched exactly by print(), which then stays silent; other non-empty
// results are shown as errors.
QString printWithDialog(QTextDocument &document, const QString &title, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return QStringLiteral("cancelled");
    document.print(&printer);
    return printer.printerState() == QPrinter::Error ? QStringLiteral("the printer reported an error") : QString();
}

// One printer is shared by all the dialogs. It is returned by reference so that setPrinter can
// replace it in place.
RichTextDialog::Printer &installedPrinter()
{
    static RichTextDialog::Printer printer = &printWithDialog;
    return printer;
}

} // namespace

void RichTextDialog::setPrinter(Printer printer)
{
    // An empty function restores the default, so print() always has something to call.
    installedPrinter() = printer ? std::move(printer) : Printer(&printWithDialog);
}

void RichTextDialog::setFileName(const QString &fileName)
{
    m_fileName = fileName.left(255);
}

void RichTextDialog::newText()
{
    // Clearing the editor also empties its undo history, so Undo cannot bring the old text back.
    m_editor->clear();
    setFileName(QString::fromLatin1(kUntitled));
    m_editor->document()->setModified(false);
}

// True means the caller may go on: nothing was changed, the user answered No, or the save worked.
// A Yes followed by a cancelled or failed save returns false, so the text is not lost.
bool RichTextDialog::askToSaveChanges()
{
    if (!m_editor->document()->isModified())
        return true;
    const auto answer = userInteraction().message(UserInteraction::Kind::Confirmation,
                                                  QStringLiteral("Save changes to %1?").arg(shownName(m_fileName)),
                                                  UserInteraction::Buttons::YesNoCancel);
    if (answer == UserInteraction::Answer::Cancel)
        return false;
    return answer != UserInteraction::Answer::Yes || save();
}

bool RichTextDialog::openFile()
{
    if (!askToSaveChanges())
        return false;
    const auto chosen = userInteraction().chooseOpenFile(QStringLiteral("Open"), QCoreApplication::applicationDirPath(),
                                                         fileFilter());
    return chosen && loadFile(*chosen);
}

// Collects the first failure in problem and reports it once. A file of exactly 67108864 bytes (64
// MB) is accepted; one byte more is refused before it is read into memory.
bool RichTextDialog::loadFile(const QString &fileName)
{
    QFile file(fileName);
    QString problem;
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if (file.size() > kMaxFileBytes)
        problem = QStringLiteral("it is larger than %1 MB").arg(kMaxFileBytes / (1024 * 1024));
    else
        bytes = file.readAll();
    // readAll returns what it got even when reading broke off, so the error state has to be
    // checked separately.
    if (problem.isEmpty() && file.error() != QFileDevice::NoError)
        problem = file.errorString();
    // Read into a scratch document first, so a file that fails leaves the text alone.
    QTextDocument scratch;
    // The second isEmpty test runs after the read and supplies a general reason only if the reader
    // gave none.
    if (problem.isEmpty() && !Rtf::read(bytes, scratch, &problem) && problem.isEmpty())
        problem = QStringLiteral("it is not a text this program can read");
    if (!problem.isEmpty()) {
        // Both values go into a single arg call, so a "%2" inside the file name is not taken for a
        // placeholder.
        userInteraction().showError(QStringLiteral("The file %1 cannot be opened: %2.").arg(shownName(fileName), problem));
        return false;
    }
    Rtf::read(bytes, *m_editor->document());
    m_editor->document()->setModified(false);
    setFileName(fileName);
    refreshFromText();
    return true;
}

bool RichTextDialog::writeFile(const QString &fileName)
{
    // Only the last suffix counts: "a.TXT" is written as plain text, "a.txt.rtf" as RTF.
    const bool plain = QFileInfo(fileName).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
    const QByteArray bytes = plain ? m_editor->toPlainText().toUtf8() : Rtf::write(*m_editor->document());
    // QSaveFile replaces the target only on commit, which is reached once all bytes are written; a
    // failure before that leaves an existing file as it was.
    QSaveFile file(fileName);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok) {
        userInteraction().showError(
            QStringLiteral("The file %1 cannot be written: %2.").arg(shownName(fileName), file.errorString()));
        return false;
    }
    m_editor->document()->setModified(false);
    setFileName(fileName);
    return true;
}

bool RichTextDialog::save()
{
    // The untitled name doubles as the sign that no file has been chosen yet.
    if (m_fileName == QLatin1String(kUntitled))
        return saveAs();
    return writeFile(m_fileName);
}

bool RichTextDialog::saveAs()
{
    const QString start = m_fileName == QLatin1String(kUntitled) ? QCoreApplication::applicationDirPath() : m_fileName;
    const auto chosen = userInteraction().chooseSaveFile(QStringLiteral("Save As"), start, fileFilter());
    if (!chosen)
        return false;
    if (QFileInfo::exists(*chosen)) {
        const auto answer = userInteraction().message(UserInteraction::Kind::Confirmation,
                                                      QStringLiteral("OK to overwrite %1").arg(shownName(*chosen)),
                                                      UserInteraction::Buttons::YesNoCancel);
        // No and Cancel both end the command without writing.
        if (answer != UserInteraction::Answer::Yes)
            return false;
    }
    return writeFile(*chosen);
}

bool RichTextDialog::print()
{
    const QString problem = installedPrinter()(*m_editor->document(), m_fileName, this);
    if (problem == QLatin1String("cancelled"))
        return false;
    if (!problem.isEmpty()) {
        userInteraction().showError(QStringLiteral("The text could not be printed: %1.").arg(problem));
        return false;
    }
    return true;
}

// The search starts at the cursor and, with Qt's default flags, ignores letter case. The selected
// text is offered as the first suggestion.
bool RichTextDialog::find()
{
    const auto text = userInteraction().inputBox(QStringLiteral("Find"), QStringLiteral("Find what:"),
                                                 m_editor->textCursor().selectedText());
    if (!text || text->isEmpty())
        return false;
    if (m_editor->find(*text))
        return true;
    // Once more from the top, then say so.
    QTextCursor top = m_editor->textCursor();
    top.movePosition(QTextCursor::Start);
    m_editor->setTextCursor(top);
    if (m_editor->find(*text))
        return true;
    userInteraction().showInformation(QStringLiteral("\"%1\" was not found.").arg(*text));
    return false;
}

int RichTextDialog::replaceAll()
{
    const auto what = userInteraction().inputBox(QStringLiteral("Replace"), QStringLiteral("Find what:"),
                                                 m_editor->textCursor().selectedText());
    if (!what || what->isEmpty())
        return 0;
    const auto with = userInteraction().inputBox(QStringLiteral("Replace"), QStringLiteral("Replace with:"), QString());
    // Only a cancel stops here; an empty replacement is valid and deletes each match.
    if (!with)
        return 0;
    QTextDocument *document = m_editor->document();
    // This cursor only opens and closes the edit block, which belongs to the document and so also
    // covers the changes made through found.
    QTextCursor edit(document);
    edit.beginEditBlock();   // one step for Undo
    int count = 0;
    QTextCursor found = document->find(*what, 0);
    while (!found.isNull()) {
        found.insertText(*with);
        ++count;
        // Searching resumes after the inserted text, so a replacement containing the search text
        // is not matched again. Replacing "a" with "aa" in "aba" gives "aabaa" and a count of 2.
        found = document->find(*what, found.position());
    }
    edit.endEditBlock();
    userInteraction().showInformation(QStringLiteral("%1 replaced.").arg(count));
    return count;
}
