/*
 * Runs the expression builder and the script editor as modal dialogs and passes a result on only
 * after OK. The installed hook leads to the same expression function that direct callers use. A
 * script edit keeps a fixed order: permission, the component's name, the dialog, a comparison with
 * the current lines, the caller's beforeChange, then the rewrite. Each early return therefore
 * leaves the script list untouched.
 */
#include "expressionwindows.h"

#include "expressionbuilder.h"
#include "scripteditform.h"

#include "elements/designquickreport.h"
#include "platform/userinteraction.h"
#include "reportfile/loader.h"
#include "widgets/expressioneditor.h"
#include "widgets/language.h"

bool editExpression(QWidget *parent, TQRDLoader *report, QString &expression)
{
    return editExpression(parent, report, expression, QString());
}

bool editExpression(QWidget *parent, TQRDLoader *report, QString &expression, const QString &heading)
{
    TQRDExpressionBuilder builder(parent, report, heading);
    builder.setExpression(expression);
    if (builder.exec() != QDialog::Accepted)
        return false;
    expression = builder.expression();
    return true;
}

void installExpressionBuilder()
{
    setExpressionEditor([](QWidget *parent, TQRDLoader *report, QString &expression) {
        return editExpression(parent, report, expression);
    });
}

bool scriptEditingAllowed(const TQRDLoader &report)
{
    return report.scriptsEnabled() && report.property("ScriptEditByUser").toBool();
}

bool editScript(QWidget *parent, TQRDLoader &report, Component *subject, const std::function<void()> &beforeChange)
{
    if (!scriptEditingAllowed(report) || !report.script())
        return false;
    // A null subject and the report itself both count as the report. A report that is missing or
    // nameless gets "QuickReport" as its section name, so only a nameless band can reach the error
    // below.
    const bool forReport = !subject || subject == report.report();
    QString component = forReport && report.report() ? report.report()->name() : QString();
    if (!forReport)
        component = subject->name();
    else if (component.isEmpty())
        component = QStringLiteral("QuickReport");
    if (component.isEmpty()) {
        userInteraction().showError(Language::text(QStringLiteral("ScriptEditForm"), QStringLiteral("NoName"),
                                                   QStringLiteral("A band without a name cannot have scripts.")));
        return false;
    }
    TScriptEditForm form(parent, report, component, forReport);
    if (form.exec() != QDialog::Accepted)
        return false;
    const QStringList edited = form.editedScript();
    if (edited == report.script()->lines())
        return false;
    // Runs while the script still holds the old lines, so the callback can record them.
    if (beforeChange)
        beforeChange();
    report.script()->setLines(edited);
    return true;
}
