#pragma once

// The wizard's pages in order, and which of them a step skips. Pure, so the whole walk can
// be tested without the window.
enum WizardPage {
    ReportTypePage,
    DatasetPage,
    TableIndexPage,
    DatafieldsPage,
    BandsPage,
    SpecialOptionsPage,
    FontsAndLinesPage,
    FinishPage,
    WizardPageCount
};

struct WizardWalk
{
    bool singleForm = false;            // "Single form" chosen: no Bands page
    bool query = false;                 // "Query" chosen on the Dataset page
    bool hostDataset = false;           // the host supplied the dataset
    bool datasetOwnedByForm = true;     // the dataset is one the wizard made
    bool queriesOnlyInExpert = false;   // the index page offers the SQL wizard instead
    int indexCaptions = 0;              // entries of the index list
};

// The page "Next >>" arrives at from `current`. The skips follow one another: arriving
// at the Dataset page with a host dataset goes on to the index page, which may be
// skipped in turn.
WizardPage nextWizardPage(WizardPage current, const WizardWalk &walk);
// The page "<< Back" arrives at: one step back, and at most one skip more.
WizardPage previousWizardPage(WizardPage current, const WizardWalk &walk);
