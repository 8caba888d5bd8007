/*
 * Runs query windows in a loop until one ends with something other than a switch. runPass opens
 * the window that fits the dataset's class and, on a switch, puts a dataset of the other kind in
 * its place; editLoop then goes round again with the replacement. The dataset pointer travels by
 * reference, because the component passed in may have been replaced by the time the loop ends.
 */
#include "editquerydataset.h"

#include "dbsetupform3.h"
#include "querykindswitch.h"
#include "wizqueryeditform.h"

#include "designer/engine/qrepdesigner.h"
#include "reportfile/qrdwquery.h"
#include "reportfile/wizquery.h"

#include "data/datasource.h"
#include "data/query.h"

namespace {

// One pass on `dataset`: the wizard for a wizard query, else the query dialog. On a
// switch the dataset is replaced and `dataset` names the new one.
int runPass(QWidget *parent, const QString &caption, TQRepDesigner &designer, TDataSet *&dataset)
{
    // Tested first, because a wizard query also passes as a TDBISAMQuery and would otherwise get
    // the query dialog.
    if (auto *wizard = qobject_cast<TWizQuery *>(dataset)) {
        WizardPages all;
        const int result = RunSQLWizard(parent, *wizard, designer, all, true);
        if (result == TWizQueryEditForm::SwitchKind)
            dataset = TurnIntoTypedQuery(designer, wizard);
        // The wizard's switch code is translated into the dialog's, the one editLoop compares
        // with.
        return result == TWizQueryEditForm::SwitchKind ? int(TDBSetupForm3::SwitchKind) : result;
    }
    // Relies on editLoop having checked the class; the result is dereferenced without a test.
    auto *query = qobject_cast<TDBISAMQuery *>(dataset);
    TDBSetupForm3 dialog(designer, *query, caption, parent);
    const int result = dialog.exec();
    if (result == TDBSetupForm3::SwitchKind)
        dataset = TurnIntoWizardQuery(designer, query);
    return result;
}

bool editLoop(QWidget *parent, const QString &caption, TQRepDesigner &designer, TDataSet *&dataset)
{
    if (!qobject_cast<TDBISAMQuery *>(dataset))
        return false;
    int result = TDBSetupForm3::SwitchKind;
    while (result == TDBSetupForm3::SwitchKind)
        result = runPass(parent, caption, designer, dataset);
    return result == TDBSetupForm3::Confirmed;
}

} // namespace

bool EditQueryDataset(QWidget *parent, const QString &caption, TQRepDesigner &designer, TDataSource *source)
{
    if (!source)
        return false;
    TDataSet *dataset = source->dataSet();
    return editLoop(parent, caption, designer, dataset);
}

bool editTypedQuery(QWidget *parent, TQRepDesigner &designer, TDataSet *&query, const QString &caption)
{
    return editLoop(parent, caption, designer, query);
}

bool editWizardQuery(QWidget *parent, TQRepDesigner &designer, TWizQuery *&query)
{
    TDataSet *dataset = query;
    const bool confirmed = editLoop(parent, QString(), designer, dataset);
    query = qobject_cast<TWizQuery *>(dataset);
    return confirmed;
}
