/*
 * Runs the report wizard as a transaction on the designer's report: the state is recorded, the
 * dialog works on the live report, and the outcome either marks it modified or puts the record
 * back. newReportWithWizard empties the report and passes on to runNewReportWizard, which prepares
 * a host's dataset and ends in runReportWizard. The record must be taken before the dialog is
 * built and restored after it is destroyed. Both outcomes end with the designer being told that
 * its report was rebuilt.
 */
#include "reportwizard.h"

#include "reportwizardform.h"

#include "designer/engine/qrepdesigner.h"

#include "reportfile/componentnames.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/reportclearing.h"
#include "reportfile/reportdefinition.h"

#include "data/dataset.h"
#include "data/datasource.h"
#include "engine/reportpage.h"

#include <QBuffer>
#include <QPointer>
#include <QSet>

namespace {

// What Cancel puts back: the components the form held, the page's layout settings, the
// report's main dataset and title, and the script. A report that was not empty (the
// wizard run on a report in progress) is kept whole as a report definition and read back,
// so that no band or element of the user's is lost.
class ReportRollback
{
public:
    explicit ReportRollback(TQRepDesigner &designer) : m_designer(designer)
    {
        for (Component *c : designer.owner()->components())
            m_before.append(c);
        // m_definition also serves as the switch in restore(). It stays empty for a report without
        // bands and is emptied again when writing fails, so a partial definition is not read back.
        if (!designer.report()->bands().isEmpty()) {
            QBuffer buffer(&m_definition);
            buffer.open(QIODevice::WriteOnly);
            if (!WriteReportDefinition(buffer, &designer, true, designer.report(), designer.owner()))
                m_definition.clear();
        }
        const TQRPage *page = designer.report()->page();
        m_orientation = page->orientation();
        m_columns = page->columns();
        m_columnSpace = page->columnSpace();
        m_dataset = designer.report()->dataSet();
        m_title = designer.report()->reportTitle();
        m_script = designer.script()->lines();
        m_modified = designer.modified();
    }

    // Takes one of two ways: reading back the whole definition, or removing what was added and
    // resetting the saved values one by one. The modified flag is set last in both, so that
    // changes made while restoring do not decide it.
    void restore()
    {
        Component *form = m_designer.owner();
        m_designer.handle()->ClearSelection();
        // This way returns early; the values saved one by one serve only a report that had no
        // bands or could not be written.
        if (!m_definition.isEmpty()) {
            ClearReport(form, true);
            QBuffer buffer(&m_definition);
            buffer.open(QIODevice::ReadOnly);
            m_designer.LoadFromStream(buffer);
            m_designer.SetModified(m_modified);
            return;
        }
        ClearReport(form, false);
        // Components freed meanwhile read as null here, so a new one at a freed one's
        // address is not taken for it.
        QSet<Component *> before;
        for (const QPointer<Component> &c : m_before)
            if (c)
                before.insert(c.data());
        // The additions are collected first, because deleting changes the form's component list.
        // They are held as QPointers since freeing one may take another with it; that one then
        // reads null and the casts below skip it.
        QList<QPointer<Component>> added;
        for (Component *c : form->components())
            if (!before.contains(c))
                added.append(c);
        // Data sources first, so no dataset goes while something still shows it.
        for (const QPointer<Component> &c : added)
            if (qobject_cast<TDataSource *>(c.data()))
                delete c.data();
        for (const QPointer<Component> &c : added)
            if (auto *dataset = qobject_cast<TDataSet *>(c.data()))
                FreeDatasetWithFields(dataset);
        TQRPage *page = m_designer.report()->page();
        page->setOrientation(m_orientation);
        page->setColumns(m_columns);
        page->setColumnSpace(m_columnSpace);
        m_designer.report()->setDataSet(m_dataset);
        m_designer.report()->setReportTitle(m_title);
        m_designer.script()->setLines(m_script);
        m_designer.SetModified(m_modified);
    }

private:
    TQRepDesigner &m_designer;
    QList<QPointer<Component>> m_before;
    QByteArray m_definition;
    QR::TPrinterOrientation m_orientation;
    int m_columns;
    double m_columnSpace;
    // Reads null if the dataset is freed while the wizard is open, so restore() then sets no
    // dataset instead of a dangling one.
    QPointer<TDataSet> m_dataset;
    QString m_title;
    QStringList m_script;
    bool m_modified;
};

} // namespace

bool runReportWizard(QWidget *parent, TQRepDesigner &designer)
{
    return runReportWizard(parent, designer, ReportWizardOptions());
}

bool runReportWizard(QWidget *parent, TQRepDesigner &designer, const ReportWizardOptions &options)
{
    if (!designer.owner() || !designer.report())
        return false;
    // Must come before the wizard is constructed, or components the wizard adds would count as
    // having been there before.
    ReportRollback rollback(designer);
    bool confirmed = false;
    {
        // The inner block destroys the dialog before the report is restored, so no control or
        // helper of the wizard outlives the components that restore() deletes.
        TVARazeraExpertForm::Options formOptions;
        formOptions.datasetEditAllowed = options.datasetEditAllowed;
        formOptions.hostDataset = options.hostDataset;
        TVARazeraExpertForm wizard(designer, formOptions, parent);
        confirmed = wizard.exec() == QDialog::Accepted;
        // Has to happen while the wizard still exists. Deleting the components it added is left to
        // the rollback.
        if (!confirmed)
            wizard.dataset().forget();
    }
    if (confirmed)
        designer.SetModified(true);
    else
        rollback.restore();
    // Needed after Cancel as well, since restoring also replaces or removes components.
    designer.OnReportRebuilt(&designer);
    designer.RefreshDatafieldWindow();
    return confirmed;
}

bool newReportWithWizard(QWidget *parent, TQRepDesigner &designer, bool datasetEditAllowed)
{
    if (!designer.owner() || !designer.report())
        return false;
    designer.report()->setReportTitle(QString());
    // These are the values that hold when NewReport leaves them alone: the wizard is shown and
    // there is no host dataset.
    bool showExpert = true;
    TDataSet *hostDataset = nullptr;
    designer.NewReport(&showExpert, &hostDataset);
    // Cleared before the wizard starts, so the rollback records "not modified" and Cancel returns
    // to exactly that.
    designer.SetModified(false);
    // False here means only that no wizard ran; the new report is already in place.
    if (!showExpert)
        return false;
    return runNewReportWizard(parent, designer, hostDataset, datasetEditAllowed);
}

bool runNewReportWizard(QWidget *parent, TQRepDesigner &designer, TDataSet *hostDataset, bool datasetEditAllowed)
{
    if (hostDataset) {
        // A name the host gave is kept. A generated one is made unique within the dataset's own
        // owner, which need not be the designer's.
        if (hostDataset->name().isEmpty())
            hostDataset->trySetName(UniqueComponentName(hostDataset->owner(), QStringLiteral("Table"), false));
        TDataSource *source = FindDataSourceOf(hostDataset);
        // An existing data source is reused. A new one is made before runReportWizard takes its
        // record, so it counts as part of the form and outlasts a Cancel on the empty report.
        if (!source) {
            source = new TDataSource(designer.owner());
            source->trySetName(UniqueComponentName(designer.owner(), QStringLiteral("DataSource"), false));
            source->setDataSet(hostDataset);
        }
        ApplyFieldDisplayLabels(*hostDataset, designer.fieldDisplayLabelList());
    }
    ReportWizardOptions options;
    options.datasetEditAllowed = datasetEditAllowed;
    options.hostDataset = hostDataset;
    return runReportWizard(parent, designer, options);
}
