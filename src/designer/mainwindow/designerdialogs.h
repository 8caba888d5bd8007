#pragma once

#include <QString>

class Component;
class QWidget;
class TQRepDesigner;

// The one way the designer window opens the dialogs that other parts of the program
// provide: the element property dialogs, the report options, the datasets, the report
// wizard, the frame dialog, the expression builder and the script editor. The program
// installs its provider once at start; a dialog the provider does not offer is reported
// as not available, and the window says so in its status line.
class DesignerDialogs
{
public:
    enum class Dialog {
        ElementProperties,   // the dialog that fits the subject's class
        ReportOptions,
        Datasets,
        ReportWizard,
        Frame,
        ExpressionBuilder,
        ScriptEditor,
    };

    struct Request {
        Dialog dialog;
        TQRepDesigner *designer;    // the engine of the report being edited
        Component *subject;         // the element or band; null for report-wide dialogs
        QWidget *parent;            // the window that asks
    };

    enum class Outcome { Confirmed, Cancelled, NotAvailable };

    virtual ~DesignerDialogs() = default;
    // Shows the dialog modally. A dialog whose OK changes the report calls the designer's
    // SetModified(true) just before it writes back (that records the undo step); Cancel
    // leaves the report and its modified flag as they were.
    virtual Outcome run(const Request &request) = 0;
    // Whether run() can show this dialog (File ▸ New offers the wizard only then).
    virtual bool offers(Dialog dialog) const = 0;

    // The dialog's name as the status line shows it.
    static QString displayName(Dialog dialog);
};

// The installed provider (not owned); null until the program installs one.
DesignerDialogs *designerDialogs();
void setDesignerDialogs(DesignerDialogs *dialogs);
