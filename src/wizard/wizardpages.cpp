/*
 * Steps one place through the page enum, then moves past pages the walk rules out; nothing is
 * stored between calls.
 */
#include "wizardpages.h"

namespace {

bool tableIndexPageEmpty(const WizardWalk &walk)
{
    return !walk.query && !walk.queriesOnlyInExpert && walk.indexCaptions <= 1;
}

} // namespace

WizardPage nextWizardPage(WizardPage current, const WizardWalk &walk)
{
    if (current >= FinishPage)
        return FinishPage;
    int page = current + 1;
    // Tested in page order, since one skip can land on the next: from ReportTypePage (0) with
    // hostDataset and query set, page goes 1, 2, then 3, DatafieldsPage.
    if (page == DatasetPage && walk.hostDataset)
        page = TableIndexPage;
    if (page == BandsPage && walk.singleForm)
        page = SpecialOptionsPage;
    if (page == TableIndexPage && (walk.query || !walk.datasetOwnedByForm || tableIndexPageEmpty(walk)))
        page = DatafieldsPage;
    return WizardPage(page);
}

WizardPage previousWizardPage(WizardPage current, const WizardWalk &walk)
{
    if (current <= ReportTypePage)
        return ReportTypePage;
    const int page = current - 1;
    if (page == BandsPage && walk.singleForm)
        return DatafieldsPage;
    if (page == TableIndexPage && (walk.query || tableIndexPageEmpty(walk)))
        return DatasetPage;
    if (page == DatasetPage && walk.hostDataset)
        return ReportTypePage;
    return WizardPage(page);
}
