/*
 * A dialog for composing an expression in one text editor, with side pages that insert a dataset
 * field, a function call or a variable at the cursor. The pages share one stack: an insert step
 * first returns to the main page and then writes into the editor. A function with arguments leads
 * through the parameter page, where each argument can be composed in a nested dialog of this same
 * class. The report may be null; the dataset list is then empty and the variables come from the
 * global environment alone.
 */
#include "expressionbuilder.h"

#include "expressiontext.h"
#include "expressionvalidation.h"
#include "namedexpressionseditor.h"

#include "data/dataerror.h"
#include "data/dataset.h"
#include "data/fielddefs.h"
#include "data/field.h"
#include "elements/designquickreport.h"
#include "elements/expressionroutines.h"
#include "engine/environment.h"
#include "engine/functionlibrary.h"
#include "platform/userinteraction.h"
#include "reportfile/loader.h"
#include "widgets/language.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

TQRDExpressionBuilder::TQRDExpressionBuilder(QWidget *parent, TQRDLoader *report, const QString &heading)
    : QDialog(parent), m_report(report)
{
    setObjectName(QStringLiteral("QRDExpressionBuilder"));
    setWindowTitle(QStringLiteral("Expression Wizard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panels = new QStackedWidget(this);
    m_panels->setObjectName(QStringLiteral("Panels"));
    layout->addWidget(m_panels);
    buildMainPanel();
    buildFieldPanel();
    buildFunctionPanel();
    buildParameterPanel();
    buildVariablePanel();
    applyLanguage(this, QStringLiteral("QRDExpressionBuilder"));
    // Set after applyLanguage, so that the caller's heading has the last word over the translated
    // one.
    if (!heading.isEmpty())
        m_heading->setText(heading);

    m_categoryList->setCurrentRow(0);
    fillDatasets();
    fillVariables();
    showPanel(MainPanel, m_okButton);
    resize(520, 400);
}

// The whole text is left selected, so the first key typed or the first insertion replaces it
// unless the user moves the cursor.
void TQRDExpressionBuilder::setExpression(const QString &expression)
{
    m_edit->setPlainText(expression);
    m_edit->selectAll();
    m_edit->setFocus();
}

QString TQRDExpressionBuilder::expression() const
{
    return ExpressionText::joinLines(m_edit->toPlainText());
}

// Replaces the selection, if there is one. The marks of the last validation are dropped because
// the text they point into has changed.
void TQRDExpressionBuilder::insertAtCursor(const QString &text)
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.insertText(text);
    m_edit->setTextCursor(cursor);
    m_edit->setExtraSelections({});
    m_edit->setFocus();
}

void TQRDExpressionBuilder::showPanel(Panel panel, QPushButton *defaultButton)
{
    m_panels->setCurrentIndex(panel);
    // Enter presses the dialog's default button, so that role moves to the page now shown and is
    // taken from the buttons of the others.
    for (QPushButton *b : {m_okButton, m_fieldOk, m_continueButton, m_parameterOk, m_variableOk})
        b->setDefault(b == defaultButton);
    if (panel == MainPanel)
        m_edit->setFocus();
}

void TQRDExpressionBuilder::backToExpression()
{
    showPanel(MainPanel, m_okButton);
}

// Escape and the window's close button arrive here. On a side page they only lead back to the
// expression, so the text composed so far is not lost; on the main page they close the dialog.
void TQRDExpressionBuilder::reject()
{
    if (m_panels->currentIndex() != MainPanel) {
        backToExpression();
        return;
    }
    QDialog::reject();
}

// Lets the user walk the function list while the focus stays in the filter box: the four movement
// keys are handed to the list, and returning true keeps the box from handling them as well.
bool TQRDExpressionBuilder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_functionFilter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            QCoreApplication::sendEvent(m_functionList, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TQRDExpressionBuilder::validate()
{
    const TQuickRep *report = m_report ? m_report->report() : nullptr;
    // The raw editor text is validated, not the joined one of expression(), because errorIndex
    // serves below as a position in the editor's document.
    const ExpressionValidation v = validateExpression(m_edit->toPlainText(), report);
    QList<QTextEdit::ExtraSelection> marks;
    if (v.errorIndex >= 0) {
        // The fault's character is underlined and the cursor put in front of it.
        QTextCursor at(m_edit->document());
        // characterCount() includes the closing paragraph separator, so the last cursor position
        // is one less: "A+" has a count of 3 and a last position of 2.
        at.setPosition(qMin(v.errorIndex, m_edit->document()->characterCount() - 1));
        m_edit->setTextCursor(at);
        // A fault at the very end has no character to underline; the cursor alone shows the place.
        if (!at.atEnd()) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = at;
            mark.cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            mark.format.setUnderlineColor(Qt::red);
            mark.format.setBackground(QColor(255, 220, 220));
            marks << mark;
        }
    }
    // Without a fault the list is empty, which removes the marks of an earlier validation.
    m_edit->setExtraSelections(marks);
    userInteraction().message(v.result.isError() ? UserInteraction::Kind::Warning : UserInteraction::Kind::Information,
                              v.message);
    m_edit->setFocus();
}

QList<TDataSet *> TQRDExpressionBuilder::dataSets() const
{
    return m_report ? ExpressionDataSets(m_report->report()) : QList<TDataSet *>();
}

void TQRDExpressionBuilder::fillDatasets()
{
    m_datasetList->clear();
    for (TDataSet *d : dataSets())
        m_datasetList->addItem(d->name());
    if (m_datasetList->count() > 0)
        m_datasetList->setCurrentRow(0);
    fillFields();
}

void TQRDExpressionBuilder::fillFields()
{
    m_fieldList->clear();
    // The row of the dataset list serves as the index into this freshly built list, so the order
    // must be the one fillDatasets saw. The range check also covers the case of no selection,
    // where the row is -1.
    const QList<TDataSet *> sets = dataSets();
    const int row = m_datasetList->currentRow();
    if (row < 0 || row >= sets.size())
        return;
    TDataSet *dataSet = sets.at(row);
    if (dataSet->fields().isEmpty()) {
        // A closed dataset without persistent fields: its columns, as the database
        // reports them, are what expressions will find once it opens.
        try {
            dataSet->updateFieldDefs();
        } catch (const EDatabaseError &) {
            // A database error leaves the field list empty without a message, so the rest of the
            // dialog stays usable.
            return;
        }
        for (int i = 0; i < dataSet->fieldDefs().count(); ++i) {
            const QString name = dataSet->fieldDefs().at(i).name;
            if (name.startsWith(QLatin1String("__")))
                continue;
            auto *item = new QListWidgetItem(name);
            item->setData(Qt::UserRole, name);
            m_fieldList->addItem(item);
        }
    }
    for (TField *field : dataSet->fields()) {
        if (!field->visible() || field->fieldName().startsWith(QLatin1String("__"))
            || field->name().startsWith(QLatin1String("__")))
            continue;
        // The loader can hide a field by clearing this flag; without a loader the field stays
        // listed.
        bool show = true;
        if (m_report)
            m_report->showDatafield(field, show);
        if (!show)
            continue;
        auto *item = new QListWidgetItem(ExpressionText::fieldEntry(field->fieldName(), field->displayLabel()));
        // The visible entry is made from the name and the display label, so the bare field name is
        // kept beside it for insertField, which writes "dataset.field".
        item->setData(Qt::UserRole, field->fieldName());
        m_fieldList->addItem(item);
    }
    if (m_fieldList->count() > 0)
        m_fieldList->setCurrentRow(0);
}

void TQRDExpressionBuilder::insertField()
{
    QListWidgetItem *dataset = m_datasetList->currentItem();
    QListWidgetItem *field = m_fieldList->currentItem();
    backToExpression();
    if (dataset && field)
        insertAtCursor(dataset->text() + QLatin1Char('.') + field->data(Qt::UserRole).toString());
}

void TQRDExpressionBuilder::fillFunctions()
{
    // Taken as a copy before clear() deletes the items, so that the same function can be selected
    // again if it passes the new category and filter.
    const QString previous = m_functionList->currentItem() ? m_functionList->currentItem()->text() : QString();
    const QString filter = m_functionFilter->text().trimmed();
    m_functionList->clear();
    // No selected category gives row -1, which is raised to 0, the first category.
    const QStringList names = TQRFunctionLibrary::instance().listedNames(qMax(0, m_categoryList->currentRow()));
    for (const QString &name : names)
        if (filter.isEmpty() || name.contains(filter, Qt::CaseInsensitive))
            m_functionList->addItem(name);
    const QList<QListWidgetItem *> same = m_functionList->findItems(previous, Qt::MatchExactly);
    if (!same.isEmpty())
        m_functionList->setCurrentItem(same.first());
    else if (m_functionList->count() > 0)
        m_functionList->setCurrentRow(0);
    showFunctionHelp();
}

void TQRDExpressionBuilder::showFunctionHelp()
{
    const QListWidgetItem *item = m_functionList->currentItem();
    const TQRFunctionRegistration *f = item ? TQRFunctionLibrary::instance().find(item->text()) : nullptr;
    m_functionHeading->setText(f ? f->heading() : QString());
    QString explanation = f ? f->explanation() : QString();
    // The pairs must be replaced first; otherwise each "\r\n" would turn into two line breaks.
    explanation.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_functionExplanation->setText(explanation);
    // Continue works only for a name the library knows.
    m_continueButton->setEnabled(f != nullptr);
}

void TQRDExpressionBuilder::continueWithFunction()
{
    const QListWidgetItem *item = m_functionList->currentItem();
    const TQRFunctionRegistration *f = item ? TQRFunctionLibrary::instance().find(item->text()) : nullptr;
    if (!f)
        return;
    const QString letters = f->argumentLetters();
    // A function without arguments skips the parameter page and is inserted as its bare name, with
    // no brackets.
    if (letters.isEmpty()) {
        backToExpression();
        insertAtCursor(f->name);
        return;
    }
    // Deleting a row widget also deletes the caption, edit and button it owns and takes it out of
    // the layout. The list is cleared right after, since its pointers are then dead.
    for (QLineEdit *edit : std::as_const(m_parameterEdits))
        delete edit->parentWidget();
    m_parameterEdits.clear();
    m_parameterFunction = f->name;
    // Besides being shown, this heading names the function in the title of the nested dialog that
    // editParameter opens.
    m_parameterHeading->setText(m_functionHeading->text());
    m_parameterExplanation->setText(m_functionExplanation->text());
    QWidget *rows = m_parameterRows->parentWidget();
    for (int i = 0; i < letters.size(); ++i) {
        auto *row = new QWidget(rows);
        row->setFixedHeight(40);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto *caption = new QLabel(ExpressionText::argumentLabel(letters.at(i), i + 1), row);
        caption->setMinimumWidth(180);
        auto *edit = new QLineEdit(row);
        edit->setObjectName(QStringLiteral("ParameterEdit%1").arg(i + 1));
        caption->setBuddy(edit);
        auto *more = new QToolButton(row);
        more->setObjectName(QStringLiteral("ParameterButton%1").arg(i + 1));
        more->setText(QStringLiteral("..."));
        rowLayout->addWidget(caption);
        rowLayout->addWidget(edit, 1);
        rowLayout->addWidget(more);
        // Inserted at position i, not appended, so the rows keep the argument order and stay ahead
        // of anything else in the layout.
        m_parameterRows->insertWidget(i, row);
        m_parameterEdits << edit;
        // The button remembers its row number, not the edit; editParameter looks the edit up in
        // the current list.
        connect(more, &QToolButton::clicked, this, [this, i] { editParameter(i); });
    }
    showPanel(ParameterPanel, m_parameterOk);
    // first() is valid here because an empty letter list has already returned above.
    m_parameterEdits.first()->setFocus();
}

// Composes one argument in a nested dialog, which can open further ones for functions within
// functions. Cancelling leaves the argument as it was; a row outside the list gives a null edit
// and does nothing.
void TQRDExpressionBuilder::editParameter(int row)
{
    QLineEdit *edit = m_parameterEdits.value(row);
    if (!edit)
        return;
    TQRDExpressionBuilder nested(this, m_report,
                                 Language::text(objectName(), QStringLiteral("ParameterHeading"),
                                                QStringLiteral("Enter %1. parameter for %2"))
                                     .arg(row + 1)
                                     .arg(m_parameterHeading->text()));
    nested.setExpression(edit->text());
    if (nested.exec() == QDialog::Accepted) {
        edit->setText(nested.expression());
        edit->selectAll();
    }
    edit->setFocus();
}

// Builds the call from the function name kept by continueWithFunction and the edits in row order.
// An edit left empty is passed on as an empty text, so the later arguments keep their places.
void TQRDExpressionBuilder::insertFunction()
{
    QStringList arguments;
    for (const QLineEdit *edit : std::as_const(m_parameterEdits))
        arguments << edit->text();
    backToExpression();
    insertAtCursor(ExpressionText::functionCall(m_parameterFunction, arguments));
}

void TQRDExpressionBuilder::fillVariables()
{
    m_variableList->clear();
    QStringList names;
    if (m_report && m_report->report() && m_report->report()->functions())
        names << m_report->report()->functions()->names();
    // The report's own names come first, and a global name that differs from one of them only in
    // case is left out, so each variable is listed once.
    for (const QString &name : QRGlobalEnvironment().names())
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    m_variableList->addItems(names);
    if (m_variableList->count() > 0)
        m_variableList->setCurrentRow(0);
    showVariableValue();
}

void TQRDExpressionBuilder::showVariableValue()
{
    const QListWidgetItem *item = m_variableList->currentItem();
    QString value;
    if (item) {
        const TQREnvironment *own = m_report && m_report->report() ? m_report->report()->functions() : nullptr;
        // Follows the same precedence as the list: the report's own expression is shown before a
        // global one of the same name.
        value = own && own->contains(item->text()) ? own->expression(item->text())
                                                    : QRGlobalEnvironment().expression(item->text());
    }
    m_variableValue->setText(QStringLiteral("Value : ") + value);
}

void TQRDExpressionBuilder::insertVariable()
{
    const QListWidgetItem *item = m_variableList->currentItem();
    const QString name = item ? item->text() : QString();
    backToExpression();
    if (!name.isEmpty())
        insertAtCursor(name);
}

void TQRDExpressionBuilder::modifyVariables()
{
    // Without a report, or with a report that has no environment of its own, the global
    // environment is edited.
    TQREnvironment *environment = m_report && m_report->report() && m_report->report()->functions()
                                      ? m_report->report()->functions()
                                      : &QRGlobalEnvironment();
    // The report's own named expressions are part of the report: changing them is a
    // change of the report (undo step, close prompt); the program-wide ones are not.
    TQRDLoader *report = environment == &QRGlobalEnvironment() ? nullptr : m_report;
    // The list is rebuilt only when the editor returns true, because fillVariables moves the
    // selection back to the first row. The callback does nothing for the global environment, where
    // the captured report is null.
    if (editNamedExpressions(this, *environment, [report] {
            if (report)
                report->reportAboutToChange();
        }))
        fillVariables();
}
