/*
 * Builds a dialog with one text page per script event and turns the edited pages back into a whole
 * script list. The list is copied when the dialog is constructed, and both the first filling of
 * the pages and the later comparison work from that copy. Page, editor and event are tied together
 * by position alone, so index i means the same event throughout. Checking runs in slices inside a
 * nested event loop, and two flags let the button, OK or Cancel end it early.
 */
#include "scripteditform.h"

#include "expressionwindows.h"
#include "expressions/scriptcheck.h"
#include "scriptcodeedit.h"

#include "elements/designquickreport.h"
#include "engine/environment.h"
#include "expressions/scriptinterpreter.h"
#include "platform/userinteraction.h"
#include "reportfile/loader.h"
#include "widgets/language.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Looks a message up in the language texts under this form's name, with the built-in English text
// handed along.
QString text(const char *key, const char *builtIn)
{
    return Language::text(QStringLiteral("ScriptEditForm"), QLatin1String(key), QLatin1String(builtIn));
}

} // namespace

const QList<TScriptEditForm::Event> &TScriptEditForm::reportEvents()
{
    // The order matters: a band's dialog shows just the first two entries, and a page's index is
    // used to look its event up here again.
    static const QList<Event> events = {{"Before Print", "BeforePrint"},
                                        {"After Print", "AfterPrint"},
                                        {"After Preview", "AfterPreview"},
                                        {"On start page", "StartPage"},
                                        {"On end page", "EndPage"}};
    return events;
}

TScriptEditForm::TScriptEditForm(QWidget *parent, TQRDLoader &report, const QString &component, bool forReport)
    : QDialog(parent), m_report(report), m_component(component), m_original(report.script()->lines())
{
    setObjectName(QStringLiteral("ScriptEditForm"));
    setWindowTitle(QStringLiteral("Script"));
    auto *layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("ScriptPages"));
    layout->addWidget(m_pages, 1);

    const int shown = forReport ? int(reportEvents().size()) : 2;
    for (int i = 0; i < shown; ++i) {
        const Event &e = reportEvents().at(i);
        const QString name = QLatin1String(e.name);
        auto *pageWidget = new QWidget(m_pages);
        pageWidget->setObjectName(name + QStringLiteral("Page"));
        auto *pageLayout = new QVBoxLayout(pageWidget);
        auto *edit = new ScriptCodeEdit(pageWidget);
        edit->setObjectName(name + QStringLiteral("Memo"));
        // Read from the copy taken above, not from the report, so that editedScript later compares
        // with exactly what was filled in.
        edit->setLines(ScriptInterpreter::sectionLines(m_original, component, name));
        auto *insert = new QPushButton(QStringLiteral("Insert expression ..."), pageWidget);
        insert->setObjectName(name + QStringLiteral("InsertButton"));
        // Push buttons in a dialog are auto-default otherwise, and Enter could then press this one
        // instead of OK.
        insert->setAutoDefault(false);
        connect(insert, &QPushButton::clicked, this, &TScriptEditForm::insertExpression);
        auto *row = new QHBoxLayout;
        row->addWidget(insert);
        row->addStretch(1);
        pageLayout->addWidget(edit, 1);
        pageLayout->addLayout(row);
        m_pages->addTab(pageWidget, QLatin1String(e.page));
        m_edits << edit;
    }

    auto *buttons = new QHBoxLayout;
    m_checkButton = new QPushButton(QStringLiteral("Chec&k"), this);
    m_checkButton->setObjectName(QStringLiteral("CheckButton"));
    m_checkButton->setAutoDefault(false);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setAutoDefault(false);
    buttons->addWidget(m_checkButton);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_checkButton, &QPushButton::clicked, this, &TScriptEditForm::check);
    connect(ok, &QPushButton::clicked, this, &TScriptEditForm::accept);
    connect(cancel, &QPushButton::clicked, this, &TScriptEditForm::reject);

    // Runs once all children exist and carry their object names.
    applyLanguage(this, objectName());
    m_pages->setCurrentIndex(0);
    resize(600, 420);
}

int TScriptEditForm::pageCount() const
{
    return int(m_edits.size());
}

ScriptCodeEdit *TScriptEditForm::page(int index) const
{
    // Gives null for an index out of range.
    return m_edits.value(index);
}

// Compares every page with its section first and rebuilds only if one differs. Example for
// component A: from "[A.BeforePrint]", "x", "[B.BeforePrint]", "y", changing x to z gives
// "[B.BeforePrint]", "y", "[A.BeforePrint]", "z". Sections of other components keep their order.
QStringList TScriptEditForm::editedScript() const
{
    bool changed = false;
    for (int i = 0; i < m_edits.size(); ++i)
        changed = changed
                  || m_edits.at(i)->lines()
                         != ScriptInterpreter::sectionLines(m_original, m_component,
                                                            QLatin1String(reportEvents().at(i).name));
    if (!changed)
        return m_original;
    QStringList script = m_original;
    for (int i = 0; i < m_edits.size(); ++i) {
        const QString event = QLatin1String(reportEvents().at(i).name);
        // Searched anew for each event, because removing and appending sections shifts the
        // indexes.
        const int header = ScriptInterpreter::findSection(script, m_component, event);
        if (header >= 0)
            script.remove(header, ScriptInterpreter::sectionLength(script, header));
        // An emptied page leaves no header behind, so its section vanishes from the list.
        const QStringList lines = m_edits.at(i)->lines();
        if (!lines.isEmpty())
            script << QLatin1Char('[') + m_component + QLatin1Char('.') + event + QLatin1Char(']') << lines;
    }
    return script;
}

// Works as start and stop in one: events processed between the steps can call this method again
// through the same button, and that inner call merely sets the flag the outer loop looks at.
void TScriptEditForm::check()
{
    if (m_checking) {
        m_stopCheck = true;
        return;
    }
    ScriptCodeEdit *edit = m_edits.value(m_pages->currentIndex());
    if (!edit)
        return;
    // The checker gets the environment's names and, if the report has its own functions, theirs as
    // well.
    QStringList names = QRGlobalEnvironment().names();
    if (m_report.report() && m_report.report()->functions())
        names << m_report.report()->functions()->names();
    ScriptCheck checker(edit->lines(), names);
    m_checking = true;
    m_stopCheck = false;
    // Kept from the button itself, since applyLanguage may have changed it; the literal from the
    // constructor would undo that.
    const QString caption = m_checkButton->text();
    m_checkButton->setText(text("StopCheck", "&Stop"));
    // Keeps the text and the current page fixed while events are processed, so that a fault's line
    // number still fits the editor. The check button lies outside the pages and stays usable.
    m_pages->setEnabled(false);
    // In steps, so that the window answers and the button can stop a long check.
    while (!checker.advance(500) && !m_stopCheck)
        QCoreApplication::processEvents();
    m_pages->setEnabled(true);
    m_checkButton->setText(caption);
    m_checking = false;
    // A stopped check has no verdict, so neither message appears.
    if (!checker.finished())
        return;
    if (const std::optional<ScriptCheck::Fault> &fault = checker.fault()) {
        edit->markLine(fault->line);
        userInteraction().showError(text("CheckFault", "Line %1: %2").arg(fault->line + 1).arg(fault->reason));
        return;
    }
    userInteraction().showInformation(text("CheckPassed", "No errors found."));
    edit->setFocus();
}

void TScriptEditForm::insertExpression()
{
    ScriptCodeEdit *edit = m_edits.value(m_pages->currentIndex());
    if (!edit)
        return;
    // With nothing selected this is empty, and the builder starts with an empty expression.
    QString expression = edit->textCursor().selectedText();
    if (!editExpression(this, &m_report, expression) || expression.isEmpty())
        return;
    // Straight into the page: going through the clipboard would overwrite what the user
    // copied there (copied report elements among it).
    QTextCursor cursor = edit->textCursor();
    // Replaces the selection if there is one, otherwise inserts at the cursor.
    cursor.insertText(expression);
    edit->setTextCursor(cursor);
    edit->setFocus();
}

// Looks through the pages in order and stops at the first offending line, so the user meets one at
// a time. Only the first character counts: "[x" is refused, " [x" is not.
void TScriptEditForm::accept()
{
    // Set before anything else, so that a check still running under this call ends its loop; this
    // holds even when OK is then refused.
    m_stopCheck = true;
    for (int i = 0; i < m_edits.size(); ++i) {
        const QStringList lines = m_edits.at(i)->lines();
        for (int line = 0; line < lines.size(); ++line) {
            if (!lines.at(line).startsWith(QLatin1Char('[')))
                continue;
            // The page is brought to the front first, as the line to be marked may lie on a hidden
            // one.
            m_pages->setCurrentIndex(i);
            m_edits.at(i)->markLine(line);
            userInteraction().showError(
                text("BracketLine", "Line %1: a line may not begin with \"[\", since the script of this event would "
                                    "end there.")
                    .arg(line + 1));
            return;
        }
    }
    QDialog::accept();
}

void TScriptEditForm::reject()
{
    // Ends a running check, whose loop would otherwise go on after the dialog was dismissed.
    m_stopCheck = true;
    QDialog::reject();
}
