/*
 * Builds the wizard's dialog: a stack of pages, each made by its own build method, above one row
 * of buttons. The builders create the controls, set their starting values and connect them to
 * handlers, and keep in members those that other code reads or changes. Pictures on several pages
 * are painted by callbacks that read the controls at paint time, so a change only has to request a
 * repaint. The constructor needs its order: pages first, then buttons, then translation, and only
 * then the preparation and showing of the first page.
 */
#include "reportwizardform.h"

#include "firstpagepreview.h"
#include "wizardpictures.h"

#include "designer/engine/qrepdesigner.h"

#include "widgets/enhancedlistbox.h"
#include "widgets/language.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// The window and its pages; what the buttons do is in reportwizardsteps.cpp.

namespace {

// Object names of the pages by index. The order must match the addWidget calls in the constructor,
// and there must be at least WizardPageCount entries, as the naming loop reads that many.
const char *const kPageNames[] = {"Reporttype",      "Dataset",         "Table index", "Datafields", "Bands",
                                  "Special options", "Fonts and lines", "Finish"};

// Wraps its text, so a long sentence does not force a minimum width on the page.
QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// Takes its colour from the palette, so the dimmed text follows the desktop's colour scheme.
QLabel *hint(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: palette(mid);"));
    return label;
}

// Returns the widget in its own type, so that creating, naming and storing it fit in one
// expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Leaves the dialog ready for exec(). The designer is held by reference and must outlive the form.
TVARazeraExpertForm::TVARazeraExpertForm(TQRepDesigner &designer, const Options &options, QWidget *parent)
    : QDialog(parent), m_designer(designer), m_options(options), m_dataset(designer)
{
    setObjectName(QStringLiteral("VARazeraExpertForm"));
    setWindowTitle(QStringLiteral("New report definition"));
    m_dataset.setCreationAllowed(options.datasetEditAllowed);
    // The callback captures `this`, which is sound because m_dataset is a member and cannot
    // outlive the form.
    m_dataset.setParameterEditor([this](TDBISAMQuery &query) { editParameters(query); });

    // The order of these calls fixes each page's index, by which showPage and the naming loop
    // address it. The pages are created without a parent; the stack takes ownership of them as
    // they are added.
    m_pages = named(new QStackedWidget(this), "Notebook");
    m_pages->addWidget(buildReportTypePage());
    m_pages->addWidget(buildDatasetPage());
    m_pages->addWidget(buildTableIndexPage());
    m_pages->addWidget(buildDatafieldsPage());
    m_pages->addWidget(buildBandsPage());
    m_pages->addWidget(buildSpecialOptionsPage());
    m_pages->addWidget(buildFontsAndLinesPage());
    m_pages->addWidget(buildFinishPage());
    for (int i = 0; i < WizardPageCount; ++i)
        m_pages->widget(i)->setObjectName(QLatin1String(kPageNames[i]));

    m_backButton = named(new QPushButton(QStringLiteral("<< &Back"), this), "BackButton");
    m_nextButton = named(new QPushButton(QStringLiteral("&Next >>"), this), "NextButton");
    m_finishButton = named(new QPushButton(QStringLiteral("&Finish"), this), "FinishButton");
    m_cancelButton = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton");
    // Enter thus moves one page on instead of finishing early.
    m_nextButton->setDefault(true);
    connect(m_backButton, &QPushButton::clicked, this, [this] { BackButtonClick(); });
    connect(m_nextButton, &QPushButton::clicked, this, [this] { NextButtonClick(); });
    // Finish and Cancel end exec() through QDialog's accept and reject, and that result decides
    // whether runReportWizard keeps the report or rolls it back.
    connect(m_finishButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_backButton);
    buttons->addWidget(m_nextButton);
    buttons->addWidget(m_finishButton);
    buttons->addSpacing(12);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);
    resize(620, 460);

    // Comes after every page and button has been made, so that the whole widget tree is there to
    // be translated. The texts given in the builders are the built-in ones.
    applyLanguage(this, QStringLiteral("VARazeraExpertForm"));
    prepare();
    showPage(ReportTypePage);
}

TVARazeraExpertForm::~TVARazeraExpertForm() = default;

QWidget *TVARazeraExpertForm::buildReportTypePage()
{
    auto *page = new QWidget;
    auto *group = named(new QGroupBox(QStringLiteral("Select report type"), page), "ReportTypeGroup");
    auto *grid = new QGridLayout(group);
    // Listed in the order of WizardReportKind, with the index also being the button's place in
    // m_kindButtons. Keep the three in step when adding a kind.
    const struct {
        const char *name, *text, *explanation;
    } kinds[] = {{"BlankRadioButton", "New &blank report", nullptr},
                 {"ListRadioButton", "&List style", "(all records listed in columns)"},
                 {"TabularRadioButton", "&Tabular", "(each datafield on a separate line)"},
                 {"FormRadioButton", "&Form style", "(one page for each record)"},
                 {"SingleFormRadioButton", "&Single form", "(only one record on one page)"}};
    // Each kind takes two grid rows, the button and its explanation: Tabular, at index 2, uses
    // rows 4 and 5. The last kind ends at row 9, so the stretch goes to row 10. A kind without an
    // explanation leaves its second row empty.
    for (int i = 0; i < 5; ++i) {
        m_kindButtons[i] = named(new QRadioButton(QLatin1String(kinds[i].text), group), kinds[i].name);
        grid->addWidget(m_kindButtons[i], i * 2, 0);
        if (kinds[i].explanation)
            grid->addWidget(hint(QLatin1String(kinds[i].explanation), group), i * 2 + 1, 0);
        connect(m_kindButtons[i], &QRadioButton::toggled, this, [this] {
            // Checking the first button below already fires this, before the picture exists, hence
            // the test. A later change fires it twice, for the button going off and the one going
            // on; update() merges the two into one repaint.
            if (m_kindPicture)
                m_kindPicture->update();
        });
    }
    grid->setRowStretch(10, 1);
    m_kindButtons[0]->setChecked(true);
    // The callback asks for the chosen kind at each paint, so the picture keeps no copy that could
    // fall behind the buttons.
    m_kindPicture = named(new WizardPictureWidget(
                              [this](QPainter &p, const QRectF &area) {
                                  WizardPictures::paintReportKind(p, area, chosenKind());
                              },
                              page),
                          "ReportTypePicture");
    auto *layout = new QHBoxLayout(page);
    layout->addWidget(group, 1);
    layout->addWidget(m_kindPicture);
    return page;
}

// Offers a table or an SQL query as the main dataset, with a shared database box above and one
// panel for each source. The signals are connected at the very end, so the starting values set
// here do not run handlers on a half-built page.
QWidget *TVARazeraExpertForm::buildDatasetPage()
{
    auto *page = new QWidget;
    auto *kind = named(new QGroupBox(QStringLiteral("Main dataset for report"), page), "DatasetRadioGroup");
    auto *kindLayout = new QHBoxLayout(kind);
    m_tableButton = named(new QRadioButton(QStringLiteral("&Table"), kind), "TableRadioButton");
    m_queryButton = named(new QRadioButton(QStringLiteral("&Query"), kind), "QueryRadioButton");
    m_tableButton->setChecked(true);
    kindLayout->addWidget(m_tableButton);
    kindLayout->addWidget(m_queryButton);
    kindLayout->addStretch();

    m_databaseBox = named(new QComboBox(page), "DatabaseComboBox");
    // Editable, because a directory can be typed as well as a listed database chosen.
    m_databaseBox->setEditable(true);
    m_databaseBox->setMinimumWidth(225);
    m_databaseButton = named(new QPushButton(QStringLiteral("..."), page), "DatabaseButton");
    m_databaseButton->hide();
    auto *databaseLabel = new QLabel(QStringLiteral("&Database or Directory:"), page);
    databaseLabel->setBuddy(m_databaseBox);

    auto *tablePanel = named(new QWidget, "TablePanel");
    m_tableNameBox = named(new QComboBox(tablePanel), "TableNameComboBox");
    m_tableNameBox->setEditable(true);
    // A typed name confirmed with Enter joins the list in alphabetical order instead of at its
    // end.
    m_tableNameBox->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_tableSearchButton = named(new QPushButton(QStringLiteral("&Search..."), tablePanel), "TableSearchButton");
    auto *tableLabel = new QLabel(QStringLiteral("Table na&me:"), tablePanel);
    tableLabel->setBuddy(m_tableNameBox);
    auto *tableLayout = new QGridLayout(tablePanel);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(tableLabel, 0, 0);
    tableLayout->addWidget(m_tableNameBox, 1, 0);
    tableLayout->addWidget(m_tableSearchButton, 1, 1);
    tableLayout->setColumnStretch(0, 1);
    tableLayout->setRowStretch(2, 1);

    auto *queryPanel = named(new QWidget, "QueryPanel");
    m_customSqlButton = named(new QPushButton(QStringLiteral("S&QL"), queryPanel), "CustomSQLButton");
    m_sqlMemo = named(new QPlainTextEdit(queryPanel), "SQLMemo");
    m_sqlMemo->setFont(QFont(QStringLiteral("Courier New"), 10));
    auto *queryLayout = new QGridLayout(queryPanel);
    queryLayout->setContentsMargins(0, 0, 0, 0);
    // The memo spans two rows while the button sits in the first only, which keeps the button near
    // the top beside a tall memo.
    queryLayout->addWidget(m_sqlMemo, 0, 0, 2, 1);
    queryLayout->addWidget(m_customSqlButton, 0, 1);

    m_sourcePanels = named(new QStackedWidget(page), "DatasetNotebook");
    // Table is index 0 and query index 1; the toggled handler below counts on this. Index 0 is
    // also the one shown at first, matching the table button checked above.
    m_sourcePanels->addWidget(tablePanel);
    m_sourcePanels->addWidget(queryPanel);

    // Shows a failure on the page itself, and takes no room while hidden.
    m_datasetErrorLabel = named(new QLabel(page), "DatasetErrorLabel");
    m_datasetErrorLabel->setWordWrap(true);
    m_datasetErrorLabel->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_datasetErrorLabel->hide();

    auto *databaseRow = new QHBoxLayout;
    databaseRow->addWidget(m_databaseBox, 1);
    databaseRow->addWidget(m_databaseButton);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(kind);
    layout->addWidget(databaseLabel);
    layout->addLayout(databaseRow);
    layout->addWidget(m_sourcePanels, 1);
    layout->addWidget(m_datasetErrorLabel);

    // Connecting one of the two is enough: they exclude each other, so this button's state tells
    // both ways, and the handler runs once per change instead of twice.
    connect(m_tableButton, &QRadioButton::toggled, this, [this](bool table) {
        m_sourcePanels->setCurrentIndex(table ? 0 : 1);
        DatabaseComboBoxChange();
    });
    connect(m_databaseBox, &QComboBox::currentTextChanged, this, [this] { DatabaseComboBoxChange(); });
    // Fires for each typed character as well as for a choice from the list, so a dataset opened
    // for the earlier name is not taken for the current one.
    connect(m_tableNameBox, &QComboBox::currentTextChanged, this, [this] { m_dataset.setStale(); });
    // Setting the text from code fires this too, so code that fills the memo must reset the two
    // marks afterwards if the text is not to count as an edit.
    connect(m_sqlMemo, &QPlainTextEdit::textChanged, this, [this] {
        m_dataset.setStale();
        m_dataset.setQueryChanged(true);
    });
    connect(m_tableSearchButton, &QPushButton::clicked, this, [this] { TableSearchButtonClick(); });
    connect(m_customSqlButton, &QPushButton::clicked, this, [this] { CustomSQLButtonClick(); });
    return page;
}

// Holds two groups, one for picking an index and one for setting sort order and filters. Both are
// kept in members so that they can be shown or hidden separately; the stretch below them keeps
// whichever is visible at the top.
QWidget *TVARazeraExpertForm::buildTableIndexPage()
{
    auto *page = new QWidget;
    m_indexGroup = named(new QGroupBox(page), "IndexGroup");
    m_indexBox = named(new QComboBox(m_indexGroup), "TableIndexComboBox");
    auto *indexLayout = new QVBoxLayout(m_indexGroup);
    indexLayout->addWidget(heading(QStringLiteral("Please select the index used for sorting the table:"), m_indexGroup));
    indexLayout->addWidget(m_indexBox);
    indexLayout->addStretch();

    m_sqlWizardGroup = named(new QGroupBox(page), "SQLWizardGroup");
    auto *sqlLayout = new QVBoxLayout(m_sqlWizardGroup);
    const QString lines = QStringLiteral("You may now set filter criteria and index fields for the\n"
                                         "table, or you can skip this by pressing the \"Next\" button.\n"
                                         "Filters and sort order can be set later with the report\n"
                                         "editor by selecting the menu item \"Report | Datasets\".");
    auto *text = named(new QLabel(lines, m_sqlWizardGroup), "SQLWizardText");
    text->setAlignment(Qt::AlignCenter);
    auto *sortFilter = named(new QPushButton(QStringLiteral("Set sort order and filter criteria ..."), m_sqlWizardGroup),
                             "SortFilterButton");
    connect(sortFilter, &QPushButton::clicked, this, [this] { SortFilterButtonClick(); });
    sqlLayout->addStretch();
    sqlLayout->addWidget(text);
    sqlLayout->addWidget(sortFilter, 0, Qt::AlignCenter);
    sqlLayout->addStretch();

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_indexGroup);
    layout->addWidget(m_sqlWizardGroup);
    layout->addStretch();
    return page;
}

// Two lists between which fields are moved by button, double click or dragging. The order of the
// right-hand list matters, since the choices record the used fields in list order.
QWidget *TVARazeraExpertForm::buildDatafieldsPage()
{
    auto *page = new QWidget;
    m_availList = named(new TEnhancedListbox(page), "AvailFieldsListBox");
    m_usedList = named(new TEnhancedListbox(page), "UsedFieldsListBox");
    for (TEnhancedListbox *list : {m_availList, m_usedList}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        list->setDropIndicatorShown(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        // An item view receives its mouse and drop events at the viewport, so a filter on the list
        // itself would miss them.
        list->viewport()->installEventFilter(this);
    }
    // The faces are bare symbols, so the tooltip carries the meaning. The width limit keeps the
    // two button columns narrow.
    auto button = [page](const char *name, const QString &text, const QString &tip) {
        auto *b = named(new QPushButton(text, page), name);
        b->setToolTip(tip);
        b->setMaximumWidth(40);
        return b;
    };
    QPushButton *add = button("AddFieldButton", QStringLiteral(">"), QStringLiteral("Use the selected fields"));
    QPushButton *addAll = button("AddAllFieldsButton", QStringLiteral(">>"), QStringLiteral("Use all fields"));
    QPushButton *remove = button("RemoveFieldButton", QStringLiteral("<"), QStringLiteral("Remove the selected fields"));
    QPushButton *removeAll = button("RemoveAllFieldsButton", QStringLiteral("<<"), QStringLiteral("Remove all fields"));
    QPushButton *up = button("UpButton", QStringLiteral("↑"), QStringLiteral("Move up"));
    QPushButton *down = button("DownButton", QStringLiteral("↓"), QStringLiteral("Move down"));
    // The order of the lists gives the direction, and the last argument tells whether everything
    // moves or only the selection.
    connect(add, &QPushButton::clicked, this, [this] { moveFields(m_availList, m_usedList, false); });
    connect(addAll, &QPushButton::clicked, this, [this] { moveFields(m_availList, m_usedList, true); });
    connect(remove, &QPushButton::clicked, this, [this] { moveFields(m_usedList, m_availList, false); });
    connect(removeAll, &QPushButton::clicked, this, [this] { moveFields(m_usedList, m_availList, true); });
    // The double click has already selected the item under it, so moving the selection moves that
    // item and needs no index from the signal.
    connect(m_availList, &QListWidget::itemDoubleClicked, this, [this] { moveFields(m_availList, m_usedList, false); });
    connect(m_usedList, &QListWidget::itemDoubleClicked, this, [this] { moveFields(m_usedList, m_availList, false); });
    // Only the used list can be reordered.
    connect(up, &QPushButton::clicked, this, [this] { m_usedList->moveSelectedUp(); });
    connect(down, &QPushButton::clicked, this, [this] { m_usedList->moveSelectedDown(); });

    auto *middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton *b : {add, addAll, remove, removeAll})
        middle->addWidget(b);
    middle->addStretch();
    auto *side = new QVBoxLayout;
    side->addStretch();
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch();

    auto *availLabel = new QLabel(QStringLiteral("&Available fields:"), page);
    availLabel->setBuddy(m_availList);
    auto *usedLabel = new QLabel(QStringLiteral("Fields &used in report:"), page);
    usedLabel->setBuddy(m_usedList);
    auto *grid = new QGridLayout(page);
    // The heading spans all four columns: available fields, move buttons, used fields and order
    // buttons.
    grid->addWidget(heading(QStringLiteral("Please select the fields you want to include in your report."), page), 0, 0,
                    1, 4);
    grid->addWidget(availLabel, 1, 0);
    grid->addWidget(usedLabel, 1, 2);
    grid->addWidget(m_availList, 2, 0);
    grid->addLayout(middle, 2, 1);
    grid->addWidget(m_usedList, 2, 2);
    grid->addLayout(side, 2, 3);
    return page;
}

// The check boxes choose the bands, and the picture beside them mirrors the choice. The boxes must
// be created before the picture, whose callback reads them.
QWidget *TVARazeraExpertForm::buildBandsPage()
{
    auto *page = new QWidget;
    auto *group = named(new QGroupBox(QStringLiteral("Reportbands"), page), "ReportbandsGroup");
    m_pageHeaderBox = named(new QCheckBox(QStringLiteral("Page &Header"), group), "PageHeaderCheckBox");
    m_titleBox = named(new QCheckBox(QStringLiteral("&Title"), group), "TitleCheckBox");
    auto *detail = named(new QCheckBox(QStringLiteral("&Detail"), group), "DetailCheckBox");
    m_summaryBox = named(new QCheckBox(QStringLiteral("&Summary"), group), "SummaryCheckBox");
    m_pageFooterBox = named(new QCheckBox(QStringLiteral("Page &Footer"), group), "PageFooterCheckBox");
    m_pageHeaderBox->setChecked(true);
    m_titleBox->setChecked(true);
    // Checked and disabled, it shows that the detail band is not optional. It stays a local
    // variable because the choices have no field for it.
    detail->setChecked(true);
    detail->setEnabled(false);
    auto *groupLayout = new QVBoxLayout(group);
    m_chartBox = named(new QCheckBox(QStringLiteral("Summary with a &chart of the first number field"), group),
                       "ChartCheckBox");
    for (QCheckBox *box : {m_pageHeaderBox, m_titleBox, detail, m_summaryBox, m_chartBox, m_pageFooterBox})
        groupLayout->addWidget(box);
    groupLayout->addStretch();
    m_bandsPicture = named(new WizardPictureWidget(
                               [this](QPainter &p, const QRectF &area) {
                                   // A chart brings the summary with it, so with Summary off and
                                   // the chart on the picture still shows the summary band. The
                                   // Summary box itself is left as the user set it.
                                   WizardPictures::paintBands(p, area,
                                                              {m_pageHeaderBox->isChecked(), m_titleBox->isChecked(),
                                                               m_summaryBox->isChecked() || m_chartBox->isChecked(),
                                                               m_pageFooterBox->isChecked()});
                               },
                               page),
                           "BandsPicture");
    // The detail box is left out, as it cannot change. update() has several overloads, so the one
    // without arguments has to be named; the signal's bool is dropped.
    for (QCheckBox *box : {m_pageHeaderBox, m_titleBox, m_summaryBox, m_chartBox, m_pageFooterBox})
        connect(box, &QCheckBox::toggled, m_bandsPicture, qOverload<>(&QWidget::update));
    auto *row = new QHBoxLayout;
    row->addWidget(group, 1);
    row->addWidget(m_bandsPicture);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(heading(QStringLiteral("Please select which additional bands should be added to the report:"), page));
    layout->addLayout(row, 1);
    return page;
}

// Title, columns, spacing and orientation. The starting texts agree with the defaults in
// ReportWizardChoices, so an untouched page changes nothing.
QWidget *TVARazeraExpertForm::buildSpecialOptionsPage()
{
    auto *page = new QWidget;
    m_titleEdit = named(new QLineEdit(QStringLiteral("Report"), page), "ReportTitleEdit");
    m_columnEdit = named(new QLineEdit(QStringLiteral("1"), page), "ColumnEdit");
    // One character limits the number of columns to a single digit. A letter still fits, which is
    // why the choices carry the text as typed and a wrong number leaves the page's columns alone.
    m_columnEdit->setMaxLength(1);
    m_columnEdit->setMaximumWidth(60);
    m_spacingEdit = named(new QLineEdit(initialColumnSpacingText(), page), "ColumnSpacingEdit");
    m_spacingEdit->setMaxLength(6);
    m_spacingEdit->setMaximumWidth(80);
    // These events reach the same filter object as those of the field lists' viewports, so the
    // filter has to tell them apart by the watched object.
    m_columnEdit->installEventFilter(this);
    m_spacingEdit->installEventFilter(this);

    auto *orientation = named(new QGroupBox(QStringLiteral("Orientation"), page), "OrientationGroup");
    auto *portrait = named(new QRadioButton(QStringLiteral("&Portrait"), orientation), "PortraitRadioButton");
    // Only this button is kept: the pair excludes each other, so landscape being off means
    // portrait, and the choices store a single flag.
    m_landscapeButton = named(new QRadioButton(QStringLiteral("&Landscape"), orientation), "LandscapeRadioButton");
    portrait->setChecked(true);
    auto *orientationLayout = new QVBoxLayout(orientation);
    orientationLayout->addWidget(portrait);
    orientationLayout->addWidget(m_landscapeButton);

    auto *grid = new QGridLayout;
    // Pairs each label with its edit, so the loop can make the edit the label's buddy: the letter
    // marked with & then moves the focus to the right field.
    const struct {
        const char *text;
        QLineEdit *edit;
    } rows[] = {{"Report &title:", m_titleEdit}, {"&Columns on each page:", m_columnEdit},
                {"Column &spacing:", m_spacingEdit}};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QLatin1String(rows[i].text), page);
        label->setBuddy(rows[i].edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(rows[i].edit, i, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(page);
    auto *title = heading(QStringLiteral("General report options"), page);
    // A widget's font cannot be changed in place; a copy is altered and set back, which keeps the
    // family and size.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    layout->addLayout(grid);
    layout->addWidget(orientation);
    layout->addStretch();
    return page;
}

// Fonts on top, lines with their picture below. The two fonts are kept in m_choices from the
// start, while the line settings are held by the check boxes.
QWidget *TVARazeraExpertForm::buildFontsAndLinesPage()
{
    auto *page = new QWidget;
    auto *labelFontButton = named(new QPushButton(QStringLiteral("Font for column headers and &labels ..."), page),
                                  "LabelFontButton");
    auto *dataFontButton = named(new QPushButton(QStringLiteral("Font for &datafields ..."), page), "DataFontButton");
    m_labelFontSample = named(new QLabel(page), "LabelFontSample");
    m_dataFontSample = named(new QLabel(page), "DataFontSample");
    // No control holds a font, so the buttons work on the fonts in m_choices directly.
    connect(labelFontButton, &QPushButton::clicked, this, [this] { chooseFont(m_choices.labelFont); });
    connect(dataFontButton, &QPushButton::clicked, this, [this] { chooseFont(m_choices.dataFont); });

    auto *lines = named(new QGroupBox(QStringLiteral("Lines"), page), "LinesGroup");
    m_horizontalBox = named(new QCheckBox(QStringLiteral("&horizontal lines"), lines), "HorizontalLinesCheckBox");
    m_verticalBox = named(new QCheckBox(QStringLiteral("&vertical lines"), lines), "VerticalLinesCheckBox");
    m_boxLinesBox = named(new QCheckBox(QStringLiteral("b&ox lines"), lines), "BoxLinesCheckBox");
    auto *linesLayout = new QVBoxLayout(lines);
    for (QCheckBox *box : {m_horizontalBox, m_verticalBox, m_boxLinesBox})
        linesLayout->addWidget(box);
    // The three kinds of line are independent of each other, so the picture gets one flag for each
    // and can show them combined.
    m_linesPicture = named(new WizardPictureWidget(
                               [this](QPainter &p, const QRectF &area) {
                                   WizardPictures::paintLines(p, area,
                                                              {m_horizontalBox->isChecked(), m_verticalBox->isChecked(),
                                                               m_boxLinesBox->isChecked()});
                               },
                               page),
                           "LinesPicture");
    for (QCheckBox *box : {m_horizontalBox, m_verticalBox, m_boxLinesBox})
        connect(box, &QCheckBox::toggled, m_linesPicture, qOverload<>(&QWidget::update));

    auto *grid = new QGridLayout;
    grid->addWidget(labelFontButton, 0, 0);
    grid->addWidget(m_labelFontSample, 0, 1);
    grid->addWidget(dataFontButton, 1, 0);
    grid->addWidget(m_dataFontSample, 1, 1);
    grid->setColumnStretch(1, 1);
    auto *row = new QHBoxLayout;
    // Aligned to the top, so the group keeps its own height beside a taller picture.
    row->addWidget(lines, 1, Qt::AlignTop);
    row->addWidget(m_linesPicture);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addLayout(row, 1);
    // Has to wait until both sample labels exist. It shows the starting fonts before the user has
    // chosen any.
    updateFontSamples();
    return page;
}

// Explanation and Preview button on the left, the first page of the report on the right. The page
// widget is only created here; it has nothing to show until showFirstPageOf is called on it.
QWidget *TVARazeraExpertForm::buildFinishPage()
{
    auto *page = new QWidget;
    auto *memo = named(new QPlainTextEdit(page), "FinishMemo");
    memo->setReadOnly(true);
    // The text carries its own line breaks, and wrapping would add more in the middle of its
    // lines.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(QStringLiteral("You can now select \"Preview\" to check \n"
                                      "the report layout and go back to this \n"
                                      "expert afterwards.\n"
                                      "Select \"Finish\" to close this expert and \n"
                                      "start editing your report with the report \n"
                                      "designer.\n"
                                      "  "));
    // With wrapping off a narrow memo would cut its lines, so one of the long ones is measured in
    // the current font; the 24 extra pixels leave room for the frame and margins.
    memo->setMinimumWidth(memo->fontMetrics().horizontalAdvance(QStringLiteral("start editing your report with the report ")) + 24);
    auto *preview = named(new QPushButton(QStringLiteral("&Preview..."), page), "PreviewButton");
    connect(preview, &QPushButton::clicked, this, [this] { PreviewButtonClick(); });
    m_firstPage = named(new FirstPagePreview(page), "FirstPagePreview");
    auto *left = new QVBoxLayout;
    left->addWidget(memo, 1);
    left->addWidget(preview, 0, Qt::AlignLeft);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(left);
    // The stretch gives the spare width to the preview, which scales its page to the space it has,
    // while the text column keeps its size.
    layout->addWidget(m_firstPage, 1);
    return page;
}
