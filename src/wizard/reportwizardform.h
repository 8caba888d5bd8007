#pragma once

#include "reportwizardchoices.h"
#include "wizarddataset.h"
#include "wizardpages.h"

#include <QDialog>
#include <QStringList>

class FirstPagePreview;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDataSet;
class TDBISAMQuery;
class TEnhancedListbox;
class TQRepDesigner;
class WizardPictureWidget;

// "New report definition": the wizard's eight pages, from the kind of report to the
// finished layout. Each arrival at the last page builds the layout afresh on the
// designer's report from the current choices and shows its first page.
class TVARazeraExpertForm : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        // False when a designer dialog's user settings lack dataset editing: no queries,
        // no other database, only the listed tables.
        bool datasetEditAllowed = true;
        // A dataset the host supplied: the Dataset page is skipped.
        TDataSet *hostDataset = nullptr;
    };

    TVARazeraExpertForm(TQRepDesigner &designer, const Options &options, QWidget *parent = nullptr);
    ~TVARazeraExpertForm() override;

    WizardPage currentPage() const;
    WizardDataset &dataset() { return m_dataset; }
    // The choices as the controls show them (fonts included).
    const ReportWizardChoices &choices();
    // The last error of making the dataset, as shown on the Dataset page.
    QString datasetError() const { return m_datasetError; }

    void NextButtonClick();
    void BackButtonClick();
    void DatabaseComboBoxChange();
    void CustomSQLButtonClick();
    void TableSearchButtonClick();
    void PreviewButtonClick();
    void SortFilterButtonClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildReportTypePage();
    QWidget *buildDatasetPage();
    QWidget *buildTableIndexPage();
    QWidget *buildDatafieldsPage();
    QWidget *buildBandsPage();
    QWidget *buildSpecialOptionsPage();
    QWidget *buildFontsAndLinesPage();
    QWidget *buildFinishPage();
    void prepare();

    WizardWalk walk() const;
    WizardReportKind chosenKind() const;
    void showPage(WizardPage page);
    void arriveAt(WizardPage page);
    bool makeDataset();
    void fillFieldLists();
    void fillIndexList();
    void buildReport();
    void updateButtons();
    void updateFontSamples();
    void chooseFont(TFont &font);
    void moveFields(TEnhancedListbox *from, TEnhancedListbox *to, bool all);
    bool dropOnList(TEnhancedListbox *target, QEvent *event);
    void editParameters(TDBISAMQuery &query);
    // "SQL" with the host's query editor: it edits a query made from the boxes, which
    // take its text and database unless it was cancelled.
    void editInHostEditor();

    TQRepDesigner &m_designer;
    Options m_options;
    WizardDataset m_dataset;
    ReportWizardChoices m_choices;
    QString m_datasetError;
    QStringList m_indexNames;
    bool m_preparingShown = false;

    QStackedWidget *m_pages = nullptr;
    QRadioButton *m_kindButtons[5] = {};
    WizardPictureWidget *m_kindPicture = nullptr;
    QRadioButton *m_tableButton = nullptr;
    QRadioButton *m_queryButton = nullptr;
    QComboBox *m_databaseBox = nullptr;
    QPushButton *m_databaseButton = nullptr;
    QStackedWidget *m_sourcePanels = nullptr;
    QComboBox *m_tableNameBox = nullptr;
    QPushButton *m_tableSearchButton = nullptr;
    QPushButton *m_customSqlButton = nullptr;
    QPlainTextEdit *m_sqlMemo = nullptr;
    QLabel *m_datasetErrorLabel = nullptr;
    QGroupBox *m_indexGroup = nullptr;
    QGroupBox *m_sqlWizardGroup = nullptr;
    QComboBox *m_indexBox = nullptr;
    TEnhancedListbox *m_availList = nullptr;
    TEnhancedListbox *m_usedList = nullptr;
    QCheckBox *m_pageHeaderBox = nullptr;
    QCheckBox *m_titleBox = nullptr;
    QCheckBox *m_summaryBox = nullptr;
    QCheckBox *m_chartBox = nullptr;
    QCheckBox *m_pageFooterBox = nullptr;
    WizardPictureWidget *m_bandsPicture = nullptr;
    QLineEdit *m_titleEdit = nullptr;
    QLineEdit *m_columnEdit = nullptr;
    QLineEdit *m_spacingEdit = nullptr;
    QRadioButton *m_landscapeButton = nullptr;
    QLabel *m_labelFontSample = nullptr;
    QLabel *m_dataFontSample = nullptr;
    QCheckBox *m_horizontalBox = nullptr;
    QCheckBox *m_verticalBox = nullptr;
    QCheckBox *m_boxLinesBox = nullptr;
    WizardPictureWidget *m_linesPicture = nullptr;
    FirstPagePreview *m_firstPage = nullptr;
    QPushButton *m_backButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_finishButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};
