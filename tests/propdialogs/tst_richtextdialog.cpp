/*
 * Exercises the rich text editor in two ways: opened modally through editWith, where OK, Exit or
 * Cancel decides whether the element takes the text, and constructed directly, where its methods
 * and actions are called one by one. Fixture supplies a form with a two-line element. Answers to
 * file, input and message questions are queued on the form before the call that asks for them. The
 * printer and the expression editor are replaceable functions shared by the whole process, so
 * cleanup resets them after each test.
 */
#include "propdialogsfixture.h"

#include "propdialogs/richtextdialog.h"
#include "widgets/expressioneditor.h"

#include "expressions/designerfunctions.h"

#include "engine/page/pagemodel.h"
#include "platform/rtf/rtf.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

// The rich text editor: RTF in and out of the element, character formatting, the
// markers, the files, find and replace, print and the ruler.
class tst_RichTextDialog : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        DesignerForm f;
        TVARazeraRichtext *rich;
        Fixture()
        {
            rich = f.place<TVARazeraRichtext>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("R"),
                                              QRect(0, 0, 300, 60));
            // The line break splits the text into two paragraphs, which the tests reach as blocks
            // 0 and 1 of the editor's document.
            rich->setPlainText(QStringLiteral("first line\nsecond line"));
        }
    };

    static QString corpusFile(const QString &name)
    {
        // If the variable is not set it reads as an empty string, and the path then begins at
        // /fuzz, where the tests that need these files will normally not find them.
        return qEnvironmentVariable("QUILLON_SOURCE_DIR") + QStringLiteral("/fuzz/corpus/rtf/") + name;
    }

    static void typeAtEnd(QTextEdit *editor, const QString &text)
    {
        // textCursor() returns a copy, so moving it has no effect on the editor until
        // setTextCursor hands it back.
        QTextCursor end = editor->textCursor();
        end.movePosition(QTextCursor::End);
        editor->setTextCursor(end);
        QTest::keyClicks(editor, text);
    }

private Q_SLOTS:
    void init() { registerProgramClasses(); }
    void cleanup()
    {
        // Both functions outlive the dialog that used them; a leftover one would answer for a
        // later test.
        RichTextDialog::setPrinter({});
        setExpressionEditor({});
    }

    // Expect: a word processor's RTF opens, takes an edit, saves as RTF that reads back,
    // and after OK the element holds it and prints it.
    void wordProcessorFileRoundTrip()
    {
        Fixture x;
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("word.rtf"));
        const QString saved = dir.filePath(QStringLiteral("edited.rtf"));
        // The test opens a copy in the temporary folder, so nothing it does can alter the shared
        // sample file.
        QVERIFY(QFile::copy(corpusFile(QStringLiteral("word.rtf")), copy));
        // openFile uses the first answer and saveAs the second, so both must be queued before the
        // dialog runs.
        x.f.questions.answerOpenFile(copy).answerSaveFile(saved);
        QString original;
        QVERIFY(editWith(x.f, x.rich, [&](QDialog *d) {
            auto *dialog = static_cast<RichTextDialog *>(d);
            QVERIFY(dialog->openFile());
            // Kept outside the lambda because the element is compared with it once the dialog is
            // gone.
            original = dialog->editor()->toPlainText().trimmed();
            typeAtEnd(dialog->editor(), QStringLiteral("Booked by Quillon"));
            QVERIFY(dialog->saveAs());
            QCOMPARE(dialog->fileName(), saved);
            clickOk(d);
        }));
        // Needed for the check on the first 20 characters below: contains() is true for an empty
        // string, so an empty document would pass it unnoticed.
        QVERIFY(!original.isEmpty());
        QVERIFY(x.rich->plainText().contains(QStringLiteral("Booked by Quillon")));
        QVERIFY(x.rich->plainText().contains(original.left(20)));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Reading the saved file into a separate document shows that the RTF stands by itself,
        // without the editor's state.
        QTextDocument reread;
        QVERIFY(Rtf::read(file.readAll(), reread));
        QVERIFY(reread.toPlainText().contains(QStringLiteral("Booked by Quillon")));
        PageModel pages;
        QVERIFY(x.f.report->printToPages(pages));
        QVERIFY(pages.dumpAsText().contains(QStringLiteral("Booked by Quillon")));
    }

    // Expect: Cancel after editing leaves the element's text; Exit applies like OK.
    void cancelAndExit()
    {
        for (const bool exit : {false, true}) {
            Fixture x;
            const bool result = editWith(x.f, x.rich, [exit](QDialog *d) {
                auto *dialog = static_cast<RichTextDialog *>(d);
                typeAtEnd(dialog->editor(), QStringLiteral(" more"));
                dialog->findChild<QCheckBox *>(QStringLiteral("AutoStretchCheckBox"))->setChecked(true);
                // Exit must close the dialog with an accepted result, so one flag serves as the
                // expected result, the choice of text and the expected auto stretch.
                exit ? dialog->action(QStringLiteral("ExitAction"))->trigger() : clickCancel(d);
            });
            QCOMPARE(result, exit);
            QCOMPARE(x.rich->plainText(), exit ? QStringLiteral("first line\nsecond line more")
                                               : QStringLiteral("first line\nsecond line"));
            QCOMPARE(x.rich->autoStretch(), exit);
        }
    }

    // Expect: bold with nothing selected applies to what is typed next; a size of "0"
    // changes nothing.
    void formattingTarget()
    {
        Fixture x;
        RichTextDialog dialog(nullptr, *x.f.designer, x.rich);
        dialog.show();
        QTextEdit *editor = dialog.editor();
        QTextCursor end = editor->textCursor();
        end.movePosition(QTextCursor::End);
        editor->setTextCursor(end);
        // Read through font(), which yields a size even where the format sets none;
        // fontPointSize() would return 0 in that case.
        const qreal sizeBefore = editor->currentCharFormat().font().pointSizeF();
        auto *size = dialog.findChild<QLineEdit *>(QStringLiteral("FontSizeEdit"));
        size->setText(QStringLiteral("0"));
        // setText() does not emit editingFinished, so the signal is raised by hand to make the
        // dialog take the size.
        Q_EMIT size->editingFinished();
        QCOMPARE(editor->currentCharFormat().font().pointSizeF(), sizeBefore);
        dialog.action(QStringLiteral("BoldAction"))->trigger();
        QTest::keyClicks(editor, QStringLiteral("B"));
        // A cursor reports the format of the character before it: at the end that is the typed B,
        // and one step right of the start it is the first letter, which must not have turned bold.
        QTextCursor typed(editor->document());
        typed.movePosition(QTextCursor::End);
        QVERIFY(typed.charFormat().fontWeight() >= QFont::Bold);
        typed.movePosition(QTextCursor::Start);
        typed.movePosition(QTextCursor::Right);
        QVERIFY(typed.charFormat().fontWeight() < QFont::Bold);
        size->setText(QStringLiteral("20"));
        Q_EMIT size->editingFinished();
        QCOMPARE(editor->currentCharFormat().fontPointSize(), 20.0);
    }

    // Expect: "Remove line if empty" always adds the marker at the start of the line
    // (twice on a marked line); an expression goes in between "%%".
    void markers()
    {
        Fixture x;
        // Fills in an expression and returns true, as if the user had confirmed one.
        setExpressionEditor([](QWidget *, TQRDLoader *, QString &expression) {
            expression = QStringLiteral("'Room'");
            return true;
        });
        RichTextDialog dialog(nullptr, *x.f.designer, x.rich);
        QTextEdit *editor = dialog.editor();
        QTextCursor second(editor->document()->findBlockByNumber(1));
        // The cursor waits at the end of the line to show that the marker goes to the start
        // regardless; the expression inserted later lands at the cursor, still at the end.
        second.movePosition(QTextCursor::EndOfBlock);
        editor->setTextCursor(second);
        dialog.action(QStringLiteral("RemoveLineAction"))->trigger();
        dialog.action(QStringLiteral("RemoveLineAction"))->trigger();
        QCOMPARE(editor->document()->findBlockByNumber(1).text(), QStringLiteral("%DEL%DELsecond line"));
        dialog.action(QStringLiteral("ExpressionAction"))->trigger();
        QCOMPARE(editor->document()->findBlockByNumber(1).text(), QStringLiteral("%DEL%DELsecond line%%'Room'%%"));
    }

    // Expect: "Add expression..." tells the expression's kind without running it: the
    // element it would change keeps its caption and the report stays unmodified.
    void expressionIsNotRun()
    {
        // A static initialiser runs once per process, so the functions are not registered again if
        // this test is repeated.
        static const bool functions = (registerDesignerFunctions(), true);
        Q_UNUSED(functions);
        Fixture x;
        auto *other = x.f.label(x.f.report->bands().first(), QStringLiteral("Other"), QRect(320, 0, 80, 20));
        other->setCaption(QStringLiteral("as it was"));
        setExpressionEditor([](QWidget *, TQRDLoader *, QString &expression) {
            // Running this would set the other label's caption, which makes an unwanted evaluation
            // visible afterwards.
            expression = QStringLiteral("SETSTRPROP('Other', 'Caption', 'changed')");
            return true;
        });
        {
            // The dialog is rejected and destroyed inside this block, so the checks below see what
            // remains once it is gone without its text having been applied.
            RichTextDialog dialog(nullptr, *x.f.designer, x.rich);
            dialog.action(QStringLiteral("ExpressionAction"))->trigger();
            QVERIFY(dialog.editor()->toPlainText().endsWith(
                QStringLiteral("%%SETSTRPROP('Other', 'Caption', 'changed')%%")));
            dialog.reject();
        }
        QCOMPARE(other->caption(), QStringLiteral("as it was"));
        QVERIFY(!x.f.designer->modified());
    }

    // Expect: a new text asks for a name on its first save and not on the second.
    void saveAsksForANameOnce()
    {
        Fixture x;
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("notes.txt"));
        RichTextDialog dialog(nullptr, *x.f.designer, x.rich);
        // Queued once only, for the first save; the second must reuse the name remembered from it.
        x.f.questions.answerSaveFile(name);
        QVERIFY(dialog.save());
        typeAtEnd(dialog.editor(), QStringLiteral("!"));
        QVERIFY(dialog.save());   // no question queued: a second question would fail
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // With a .txt name the file holds plain UTF-8 text rather than RTF, so it can be compared
        // directly, including the character typed between the saves.
        QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("first line\nsecond line!"));
        QVERIFY(x.f.unexpected.isEmpty());
    }

    // Expect: files that cannot be read or written, an existing file the user will not
    // overwrite, and a failing print are reported; the text stays as it was.
    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "open missing" << "cannot be opened";
        QTest::newRow("nested too deep") << "open nested" << "cannot be opened";
        QTest::newRow("folder not writable") << "save into missing folder" << "cannot be written";
        QTest::newRow("print fails") << "print" << "could not be printed: paper jam";
    }
    void failuresAreReported()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        Fixture x;
        x.f.questions.setAcknowledgeNotices(true);
        RichTextDialog dialog(nullptr, *x.f.designer, x.rich);
        const QString before = dialog.editor()->toPlainText();
        QTemporaryDir dir;
        bool ok = true;
        // loadFile and writeFile take the path directly, so no file chooser answer has to be
        // queued for these cases.
        if (what == QLatin1String("open missing"))
            ok = dialog.loadFile(dir.filePath(QStringLiteral("none.rtf")));
        else if (what == QLatin1String("open nested"))
            ok = dialog.loadFile(corpusFile(QStringLiteral("nested.rtf")));
        else if (what == QLatin1String("save into missing folder"))
            ok = dialog.writeFile(dir.filePath(QStringLiteral("no/such/folder/x.rtf")));
        else {
            // A printer function reports failure by returning a text, which the dialog appends to
            // its own message: "could not be printed: paper jam".
            RichTextDialog::setPrinter([](QTextDocument &, const QString &, QWidget *) { return QStringLiteral("paper jam"); });
            ok = dialog.print();
        }
        QVERIFY(!ok);
        QVERIFY2(x.f.questions.messageTexts().join(QLatin1Char('\n')).contains(message),
                 qPrintable(x.f.questions.messageTexts().join(QLatin1Char('\n'))));
        QCOMPARE(dialog.editor()->toPlainText(), before);
        // A failed load or save must not take over the file name, or a later save could go to a
        // path that never worked.
        QCOMPARE(dialog.fileName(), QStringLiteral("Untitled"));
    }

    // Expect: opening over a modified text asks first; Cancel abandons the open.
    void openAsksAboutChanges()
    {
        Fixture x;
        RichTextDialog dialog(nullptr, *x.f.designer, x.rich);
        typeAtEnd(dialog.editor(), QStringLiteral("x"));
        // Only this answer is queued and no file name, because the open has to stop at the
        // question.
        x.f.questions.answerMessage(UserInteraction::Answer::Cancel);
        QVERIFY(!dialog.openFile());
        QCOMPARE(x.f.questions.questions().value(0).text, QStringLiteral("Save changes to Untitled?"));
        QVERIFY(dialog.editor()->toPlainText().endsWith(QLatin1Char('x')));
    }

    // Expect: replace changes every occurrence in one undo step.
    void replaceAll()
    {
        Fixture x;
        RichTextDialog dialog(nullptr, *x.f.designer, x.rich);
        // The inputs are used in this order: the text to find, then its replacement.
        x.f.questions.answerInput(QStringLiteral("line")).answerInput(QStringLiteral("row")).setAcknowledgeNotices(true);
        // The return value counts replacements, here one in each of the two lines.
        QCOMPARE(dialog.replaceAll(), 2);
        QCOMPARE(dialog.editor()->toPlainText(), QStringLiteral("first row\nsecond row"));
        // A single undo has to bring back both lines; one step per replacement would leave one of
        // them changed.
        dialog.editor()->undo();
        QCOMPARE(dialog.editor()->toPlainText(), QStringLiteral("first line\nsecond line"));
    }

    // Expect: dropping a ruler mark sets that indent and the paragraph takes it.
    void rulerMarks_data()
    {
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("x");
        QTest::addColumn<QList<int>>("indents");   // first line, left, right
        // The text begins 6 pixels in, so x 46 gives a left indent of 40. The first line is
        // measured from the left indent, so it becomes -40 to stay where it was.
        QTest::newRow("left mark keeps the first line in place") << int(RichTextRuler::Mark::Left) << 46 << QList<int>{-40, 40, 0};
        // 36 less the margin of 6 gives 30, and the left indent is untouched.
        QTest::newRow("first line mark") << int(RichTextRuler::Mark::FirstLine) << 36 << QList<int>{30, 0, 0};
        // Measured from the other side: the width of 400 less the margin of 6 less 344 leaves 50.
        QTest::newRow("right mark") << int(RichTextRuler::Mark::Right) << 344 << QList<int>{0, 0, 50};
        // -20 less 6 would be -26, which is limited to 0, so the first line needs no correction
        // either.
        QTest::newRow("never left of the page") << int(RichTextRuler::Mark::Left) << -20 << QList<int>{0, 0, 0};
    }
    void rulerMarks()
    {
        QFETCH(int, mark);
        QFETCH(int, x);
        QFETCH(QList<int>, indents);
        RichTextRuler ruler;
        // The expected indents depend on this width and on the margin below; changing either means
        // recalculating the rows.
        ruler.resize(400, 26);
        ruler.setTextMargin(6);
        const RichTextRuler::Indents dropped = ruler.dropped(RichTextRuler::Mark(mark), x);
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into separate macro arguments.
        QCOMPARE((QList<int>{int(dropped.firstLine), int(dropped.left), int(dropped.right)}), indents);
    }
};

QTEST_MAIN(tst_RichTextDialog)
#include "tst_richtextdialog.moc"
