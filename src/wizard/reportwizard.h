#pragma once

class QWidget;
class TDataSet;
class TQRepDesigner;

struct ReportWizardOptions
{
    // False when the designer runs for a host whose user settings lack dataset editing:
    // the wizard then offers only existing tables of the given database.
    bool datasetEditAllowed = true;
    // A dataset the host supplies (the Dataset page is then skipped); null for none.
    TDataSet *hostDataset = nullptr;
};

// Shows the report wizard, "New report definition", over the designer's report, which is
// the empty new report. True when the user confirmed: the report holds the generated
// layout (empty for "New blank report") and counts as modified. On Cancel the report is
// put back as it was when the wizard opened: no bands, elements, datasets or data sources
// of the wizard's stay behind, page settings and script are restored.
bool runReportWizard(QWidget *parent, TQRepDesigner &designer);
bool runReportWizard(QWidget *parent, TQRepDesigner &designer, const ReportWizardOptions &options);

// The whole New command with the wizard: empties the report through the designer (which
// asks its OnNewReport handler whether to show the wizard and for a dataset), names and
// shows the host's dataset, then runs the wizard unless the host declined. True when the
// wizard was confirmed.
bool newReportWithWizard(QWidget *parent, TQRepDesigner &designer, bool datasetEditAllowed = true);
// The wizard on the new report that New just made: names and shows the host's dataset
// (null: none), then runs the wizard with the host's dataset editing right.
bool runNewReportWizard(QWidget *parent, TQRepDesigner &designer, TDataSet *hostDataset, bool datasetEditAllowed);
