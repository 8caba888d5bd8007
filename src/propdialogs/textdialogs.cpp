/*
 * Builds the property dialogs for labels, expression fields, system fields and memos. Each
 * constructor lays out its controls through PropertyDialog's helpers, where those for a single
 * property take a widget name, a caption and the property's name, and calls finish() last. The
 * master list, the type list and the memo's text are filled by hand instead, and each registers an
 * onOk callback that writes its value to the element. The factories at the end cast the subject
 * and pass the result on unchecked, so the subject has to be of the class its dialog edits.
 */
#include "dialogfactories.h"
#include "propertydialog.h"
#include "textmarkers.h"
#include "bandlists.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/designtextelements.h"

#include "core/font.h"
#include "core/propertyaccess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

namespace {

// All controls come from base-class helpers, so this dialog keeps no state and registers no
// callback of its own.
class LabelDialog : public PropertyDialog
{
public:
    LabelDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraLabel *label)
        : PropertyDialog(parent, designer, label, QStringLiteral("TLabelPropertyForm"))
    {
        setWindowTitle(QStringLiteral("Label"));
        textEdit(QStringLiteral("CaptionEdit"), QStringLiteral("&Caption"), QStringLiteral("Caption"));
        options()->addWidget(boolCheck(QStringLiteral("AutoSizeCheckBox"), QStringLiteral("Autosize width"), QStringLiteral("AutoSize")));
        options()->addWidget(boolCheck(QStringLiteral("TransparentCheckBox"), QStringLiteral("Transparent"), QStringLiteral("Transparent")));
        options()->addWidget(boolCheck(QStringLiteral("WordWrapCheckBox"), QStringLiteral("Automatic word-wrap"), QStringLiteral("WordWrap")));
        options()->addWidget(boolCheck(QStringLiteral("AutoStretchCheckBox"), QStringLiteral("Autostretch height"), QStringLiteral("AutoStretch")));
        alignmentList();
        fontButton();
        elementColorButton();
        rotationEdit();
        finish();
    }
};

class ExpressionDialog : public PropertyDialog
{
public:
    ExpressionDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraExpr *expr)
        : PropertyDialog(parent, designer, expr, QStringLiteral("TExprPropertyForm"))
    {
        setWindowTitle(QStringLiteral("Expression field"));
        textEdit(QStringLiteral("MaskEdit"), QStringLiteral("Format"), QStringLiteral("Mask"));
        const QString none = runtimeText(QStringLiteral("None"), QStringLiteral("None"));
        auto *master = new QComboBox(this);
        master->setObjectName(QStringLiteral("MasterComboBox"));
        // The combo gets one row for each entry, in the same order, so a row number is also an
        // index into this list. The callback below relies on that.
        const QList<ComponentChoice> masters = masterChoices(designer, none);
        for (const ComponentChoice &c : masters)
            master->addItem(c.text);
        master->setCurrentIndex(indexOfChoice(masters, GetObjectProperty(expr, QStringLiteral("Master"))));
        addField(fields(), QStringLiteral("Master"), master);
        // The lambda holds its own copy of the list, as the local one is gone by the time OK is
        // pressed. Row 0 stands for no master, and both it and the -1 of a combo without a
        // selection write null. With the rows None, A and B, row 2 writes B.
        onOk([expr, master, masters] {
            const int i = master->currentIndex();
            SetObjectProperty(expr, QStringLiteral("Master"), i > 0 && i < masters.size() ? masters[i].component : nullptr);
        });
        expressionEdit(QStringLiteral("ExpressionEdit"), QStringLiteral("Expression"), QStringLiteral("Expression"));
        options()->addWidget(boolCheck(QStringLiteral("AutoStretchCheckBox"), QStringLiteral("Autostretch height"), QStringLiteral("AutoStretch")));
        options()->addWidget(boolCheck(QStringLiteral("ResetAfterPrintCheckBox"), QStringLiteral("Reset after print"), QStringLiteral("ResetAfterPrint")));
        options()->addWidget(boolCheck(QStringLiteral("WordWrapCheckBox"), QStringLiteral("Automatic word-wrap"), QStringLiteral("WordWrap")));
        options()->addWidget(boolCheck(QStringLiteral("AutoSizeCheckBox"), QStringLiteral("Autosize width"), QStringLiteral("AutoSize")));
        options()->addWidget(boolCheck(QStringLiteral("TransparentCheckBox"), QStringLiteral("Transparent"), QStringLiteral("Transparent")));
        alignmentList();
        fontButton();
        elementColorButton();
        rotationEdit();
        finish();
    }

private:
    static QList<ComponentChoice> masterChoices(TQRepDesigner &designer, const QString &none);
    // Starts at 1 because entry 0 is the row for no master. A component that isn't in the list
    // gives 0 as well.
    static int indexOfChoice(const QList<ComponentChoice> &choices, const QObject *component)
    {
        for (int i = 1; i < choices.size(); ++i)
            if (choices[i].component == component)
                return i;
        return 0;
    }
};

class SystemFieldDialog : public PropertyDialog
{
public:
    SystemFieldDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraSysdata *field)
        : PropertyDialog(parent, designer, field, QStringLiteral("TSysdataPropertyForm"))
    {
        setWindowTitle(QStringLiteral("Systemfield"));
        textEdit(QStringLiteral("TextEdit"), QStringLiteral("Text"), QStringLiteral("Text"));
        struct Entry { const char *key; const char *builtIn; QR::TQRSysDataType type; };
        static const Entry entries[] = {
            {"SysdataDate", "Date", QR::qrsDate},
            {"SysdataTime", "Time", QR::qrsTime},
            {"SysdataDateTime", "Date/Time", QR::qrsDateTime},
            {"SysdataDetailcounter", "Detail Count", QR::qrsDetailCount},
            {"SysdataDetailnumber", "Detail Number", QR::qrsDetailNo},
            {"SysdataPagenumber", "Page Number", QR::qrsPageNumber},
            {"SysdataReportTitle", "Report Title", QR::qrsReportTitle},
        };
        auto *type = new QComboBox(this);
        type->setObjectName(QStringLiteral("TypeComboBox"));
        for (const Entry &e : entries) {
            // The type is stored as the item's data, so the rows don't depend on the enum's values
            // and can be reordered without touching the callback.
            type->addItem(runtimeText(QLatin1String(e.key), QLatin1String(e.builtIn)), int(e.type));
            // count() - 1 is the row just added: for the third entry, Date/Time, that is row 2.
            if (e.type == field->data())
                type->setCurrentIndex(type->count() - 1);
        }
        // The user can't change a disabled list, so OK then writes back the type that was selected
        // when the dialog was built.
        type->setEnabled(!GetBoolProperty(field, QStringLiteral("BlockChange")));
        addField(fields(), QStringLiteral("Type"), type);
        // Captures plain pointers, so the field has to outlive the dialog.
        onOk([field, type] { field->setData(QR::TQRSysDataType(type->currentData().toInt())); });
        options()->addWidget(boolCheck(QStringLiteral("AutoSizeCheckBox"), QStringLiteral("Autosize width"), QStringLiteral("AutoSize")));
        options()->addWidget(boolCheck(QStringLiteral("TransparentCheckBox"), QStringLiteral("Transparent"), QStringLiteral("Transparent")));
        alignmentList();
        fontButton();
        elementColorButton();
        finish();
    }
};

// Edits the memo's lines in a plain text box that also previews the chosen font and color. What is
// typed stays in the box until OK.
class MemoDialog : public PropertyDialog
{
public:
    MemoDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraMemo *memo)
        : PropertyDialog(parent, designer, memo, QStringLiteral("TMemoPropertyForm")), m_memo(memo)
    {
        setWindowTitle(QStringLiteral("Memo"));
        m_lines = new QPlainTextEdit(this);
        m_lines->setObjectName(QStringLiteral("LinesMemo"));
        m_lines->setPlainText(memo->lines()->lines().join(QLatin1Char('\n')));
        // Tab moves on to the next control instead of entering a tab character.
        m_lines->setTabChangesFocus(true);
        m_lines->setMinimumSize(320, 160);
        fields()->addRow(m_lines);
        followWorkingCopies();
        // Font and color live in the base class as working copies, so the box is restyled whenever
        // one changes; the call above sets the look it opens with.
        connect(this, &PropertyDialog::workingFontChanged, this, &MemoDialog::followWorkingCopies);
        connect(this, &PropertyDialog::workingColorChanged, this, &MemoDialog::followWorkingCopies);
        onOk([this] {
            m_memo->setCaption(QString());
            const QString text = m_lines->toPlainText();
            // Splitting an empty string would give one empty line, so an empty box is turned into
            // an empty list by hand. Blank lines in between are kept: A, a blank line and B make
            // three lines.
            m_memo->lines()->setLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
        });
        options()->addWidget(boolCheck(QStringLiteral("WordWrapCheckBox"), QStringLiteral("Automatic word-wrap"), QStringLiteral("WordWrap")));
        alignmentList();
        fontButton();
        elementColorButton();
        options()->addWidget(boolCheck(QStringLiteral("AutoSizeCheckBox"), QStringLiteral("Autosize width"), QStringLiteral("AutoSize")));
        QCheckBox *stretch = boolCheck(QStringLiteral("AutoStretchCheckBox"), QStringLiteral("Autostretch height"),
                                       QStringLiteral("AutoStretch"));
        // Only a memo on a band can stretch it; the switch goes off on OK, never before.
        if (!memo->parentBand()) {
            stretch->setChecked(false);
            stretch->setEnabled(false);
        }
        options()->addWidget(stretch);
        auto *expression = new QPushButton(QStringLiteral("&Expression..."), this);
        expression->setObjectName(QStringLiteral("ExpressionButton"));
        // The report is what insertExpression passes on to decide whether an expression has to be
        // converted to text.
        expression->setEnabled(designer.report() != nullptr);
        connect(expression, &QPushButton::clicked, this, &MemoDialog::insertExpression);
        auto *removeLine = new QPushButton(QStringLiteral("&Remove line if empty"), this);
        removeLine->setObjectName(QStringLiteral("RemoveLineButton"));
        connect(removeLine, &QPushButton::clicked, this, &MemoDialog::toggleDeleteMark);
        options()->addWidget(expression);
        options()->addWidget(removeLine);
        onOk([this] { m_memo->setCaption(QString()); });
        finish();
    }

private:
    // workingFont() may be null, and the box then keeps the font it has. Only Base, the background
    // behind the text, is replaced in a copy of the palette, so the other colors stay.
    void followWorkingCopies()
    {
        if (workingFont())
            m_lines->setFont(workingFont()->toQFont());
        QPalette palette = m_lines->palette();
        palette.setColor(QPalette::Base, Colors::toQColor(workingColor()));
        m_lines->setPalette(palette);
    }

    void insertExpression()
    {
        // The selection is the editor's starting text, and the result replaces it, since
        // insertText overwrites a selection; with nothing selected the field goes in at the
        // cursor. A false return or an empty expression leaves the box as it was.
        QString expression = m_lines->textCursor().selectedText();
        if (!editExpression(expression) || expression.isEmpty())
            return;
        m_lines->textCursor().insertText(TextMarkers::expressionField(expression, designer().report()));
    }

    void toggleDeleteMark()
    {
        QTextCursor cursor = m_lines->textCursor();
        // Column and text are read before the edit, as both are needed afterwards to put the
        // cursor back on the same character.
        const int column = cursor.positionInBlock();
        const QString line = cursor.block().text();
        const QString toggled = TextMarkers::toggledDeleteMark(line);
        cursor.movePosition(QTextCursor::StartOfBlock);
        // EndOfBlock stops short of the line break, so the replacement can't join this line to the
        // next.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(toggled);
        cursor.movePosition(QTextCursor::StartOfBlock);
        // The column moves by the change in length. If the mark were two characters long, adding
        // it would take column 5 to 7, and removing it would take column 1 to -1, which qBound
        // raises to 0.
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor,
                            qBound(0, column + int(toggled.size() - line.size()), int(toggled.size())));
        // textCursor() returned a copy, so the new position takes effect only when it is set back.
        m_lines->setTextCursor(cursor);
    }

    TVARazeraMemo *m_memo;
    QPlainTextEdit *m_lines;
};

} // namespace

// Entry 0 has to be the row for no master, since indexOfChoice and the OK callback count real
// masters from 1.
QList<ComponentChoice> ExpressionDialog::masterChoices(TQRepDesigner &designer, const QString &none)
{
    return BandLists::masterChoices(designer.owner(), designer.report(), nullptr, none);
}

namespace DialogFactories {

// The returned pointer owns the dialog even when a parent is given, so it should go before the
// parent does; a Qt parent deletes the children it still has.
std::unique_ptr<PropertyDialog> label(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return std::make_unique<LabelDialog>(parent, designer, qobject_cast<TVARazeraLabel *>(subject));
}

std::unique_ptr<PropertyDialog> expression(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return std::make_unique<ExpressionDialog>(parent, designer, qobject_cast<TVARazeraExpr *>(subject));
}

std::unique_ptr<PropertyDialog> systemField(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return std::make_unique<SystemFieldDialog>(parent, designer, qobject_cast<TVARazeraSysdata *>(subject));
}

std::unique_ptr<PropertyDialog> memo(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return std::make_unique<MemoDialog>(parent, designer, qobject_cast<TVARazeraMemo *>(subject));
}

} // namespace DialogFactories
