/*
 * Keeps the installed provider in the store behind dialogPlugins(), filed under its pointer type,
 * and gives each dialog its English name.
 */
#include "designerdialogs.h"

#include "core/dialogplugins.h"

DesignerDialogs *designerDialogs()
{
    return dialogPlugins().get<DesignerDialogs *>();
}

void setDesignerDialogs(DesignerDialogs *dialogs)
{
    dialogPlugins().set<DesignerDialogs *>(dialogs);
}

QString DesignerDialogs::displayName(Dialog dialog)
{
    switch (dialog) {
    case Dialog::ElementProperties: return QStringLiteral("The properties dialog");
    case Dialog::ReportOptions: return QStringLiteral("The report options dialog");
    case Dialog::Datasets: return QStringLiteral("The datasets dialog");
    case Dialog::ReportWizard: return QStringLiteral("The report wizard");
    case Dialog::Frame: return QStringLiteral("The frame dialog");
    case Dialog::ExpressionBuilder: return QStringLiteral("The expression builder");
    case Dialog::ScriptEditor: return QStringLiteral("The script editor");
    }
    // Reached only by a value outside the enumeration; without a default label the compiler can
    // warn about a dialog that has no name.
    return QString();
}
