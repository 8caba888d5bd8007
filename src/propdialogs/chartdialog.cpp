/*
 * Builds the property dialog of a chart element. Most controls write straight to the chart when
 * the dialog is confirmed, but the series are edited in a working copy, m_rows, which is turned
 * back into lines only on OK. The series list and m_rows run in parallel: row n of one is row n of
 * the other, and each addition or removal must change both. showCurrent copies the selected row
 * into the edit controls, and storeCurrent copies the controls back.
 */
#include "chartseriesrows.h"
#include "dialogfactories.h"
#include "propertydialog.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/chartelement.h"

#include "data/datasource.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class ChartDialog : public PropertyDialog
{
public:
    ChartDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraChart *chart)
        : PropertyDialog(parent, designer, chart, QStringLiteral("TChartPropertyForm")),
          m_rows(chartSeriesRows(chart->series()->lines()))
    {
        setWindowTitle(QStringLiteral("Chart"));
        auto *kind = new QComboBox(this);
        kind->setObjectName(QStringLiteral("ChartKindComboBox"));
        kind->addItems({QStringLiteral("Bar"), QStringLiteral("Stacked bar"), QStringLiteral("Line"),
                        QStringLiteral("Area"), QStringLiteral("Pie")});
        // The kind is stored by list position, so these captions must keep the order of
        // TChartKind.
        kind->setCurrentIndex(int(chart->chartKind()));
        addField(fields(), QStringLiteral("&Kind"), kind);
        onOk([kind, chart] { chart->setChartKind(Charts::TChartKind(kind->currentIndex())); });

        // No dataset: the records the report prints, so in a group footer that group's.
        auto *dataSet = new QComboBox(this);
        dataSet->setObjectName(QStringLiteral("DataSetComboBox"));
        dataSet->addItem(QStringLiteral("Records as printed (report or group)"));
        // Runs parallel to the list's items. The null entry at position 0 matches the "Records as
        // printed" item, so a chart without a dataset selects it with no special case.
        QList<TDataSet *> offered{nullptr};
        for (TDataSource *source : designer.dataSourceList())
            if (TDataSet *set = source->dataSet(); set && !offered.contains(set)) {
                // Several data sources may share one dataset; it is offered once, and a source
                // without a dataset is skipped.
                offered.append(set);
                dataSet->addItem(set->name());
            }
        // The chart's dataset may not belong to a source in the designer's list. Without this
        // entry indexOf would give -1, nothing would be selected, and OK would write a null
        // dataset over the chart's own.
        if (chart->dataSet() && !offered.contains(chart->dataSet())) {
            offered.append(chart->dataSet());
            dataSet->addItem(chart->dataSet()->name());
        }
        dataSet->setCurrentIndex(int(offered.indexOf(chart->dataSet())));
        addField(fields(), QStringLiteral("Data&set"), dataSet);
        // The lambda holds its own copy of the list, since the local one is gone by the time OK is
        // pressed. A position outside it yields null.
        onOk([dataSet, offered, chart] { chart->setDataSet(offered.value(dataSet->currentIndex())); });

        expressionEdit(QStringLiteral("CategoryEdit"), QStringLiteral("Ca&tegory"), QStringLiteral("Category"));
        textEdit(QStringLiteral("TitleEdit"), QStringLiteral("T&itle"), QStringLiteral("Title"));
        textEdit(QStringLiteral("CategoryAxisEdit"), QStringLiteral("Cate&gory axis"), QStringLiteral("CategoryAxisTitle"));
        textEdit(QStringLiteral("ValueAxisEdit"), QStringLiteral("&Value axis"), QStringLiteral("ValueAxisTitle"));

        buildSeries();
        // Cancelling leaves the chart's series as they were, because edits reach only m_rows until
        // this runs.
        onOk([this, chart] { chart->series()->setLines(chartSeriesLines(m_rows)); });

        option(QStringLiteral("ShowLegendCheckBox"), QStringLiteral("Show lege&nd"), QStringLiteral("ShowLegend"));
        option(QStringLiteral("ShowValuesCheckBox"), QStringLiteral("Show val&ues"), QStringLiteral("ShowValues"));
        fontButton();
        elementColorButton();
        finish();
    }

private:
    void buildSeries()
    {
        QGridLayout *grid = nullptr;
        QGroupBox *box = group(QStringLiteral("SeriesGroupBox"), QStringLiteral("Series"), grid);
        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("SeriesListBox"));
        auto *listLabel = new QLabel(QStringLiteral("Se&ries"), this);
        listLabel->setObjectName(QStringLiteral("SeriesListBoxLabel"));
        listLabel->setBuddy(m_list);
        grid->addWidget(listLabel, 0, 0, 1, 2);
        grid->addWidget(m_list, 1, 0, 1, 2);

        m_title = new QLineEdit(this);
        m_title->setObjectName(QStringLiteral("SeriesTitleEdit"));
        m_aggregate = new QComboBox(this);
        m_aggregate->setObjectName(QStringLiteral("AggregateComboBox"));
        m_aggregate->addItems({QStringLiteral("Sum"), QStringLiteral("Count"), QStringLiteral("Average"),
                               QStringLiteral("Minimum"), QStringLiteral("Maximum")});
        m_expression = new QLineEdit(this);
        m_expression->setObjectName(QStringLiteral("SeriesExpressionEdit"));
        // The callback is needed because QLineEdit sends textEdited only for the user's typing.
        // Text put into the edit by code would otherwise not reach m_rows.
        QWidget *expressionRow = PropertyDialog::expressionRow(m_expression, [this] { storeCurrent(); });
        // Grid rows 0 and 1 hold the list and its label. The three captioned fields take rows 2 to
        // 4, which leaves row 5 for the buttons.
        int line = 2;
        for (const auto &[caption, widget] : {std::pair<const char *, QWidget *>{"Na&me", m_title},
                                              {"&Aggregate", m_aggregate}, {"&Expression", expressionRow}}) {
            auto *label = new QLabel(QString::fromUtf8(caption), this);
            // For a composite row the label must point to the control that takes the focus, or its
            // shortcut key would lead to the container.
            QWidget *target = widget->focusProxy() ? widget->focusProxy() : widget;
            label->setObjectName(target->objectName() + QStringLiteral("Label"));
            label->setBuddy(target);
            grid->addWidget(label, line, 0);
            grid->addWidget(widget, line++, 1);
        }
        auto *add = new QPushButton(QStringLiteral("A&dd"), this);
        add->setObjectName(QStringLiteral("AddSeriesButton"));
        m_remove = new QPushButton(QStringLiteral("De&lete"), this);
        m_remove->setObjectName(QStringLiteral("DeleteSeriesButton"));
        auto *actions = new QHBoxLayout;
        actions->addWidget(add);
        actions->addWidget(m_remove);
        actions->addStretch(1);
        grid->addLayout(actions, line, 0, 1, 2);
        options()->addWidget(box);

        for (const ChartSeriesRow &r : std::as_const(m_rows))
            m_list->addItem(r.caption());
        connect(m_list, &QListWidget::currentRowChanged, this, [this] { showCurrent(); });
        // textEdited, not textChanged: showCurrent sets these boxes by code, and with textChanged
        // merely selecting a row would store it and wipe out a line kept unparsed. The list below
        // uses activated for the same reason.
        connect(m_title, &QLineEdit::textEdited, this, [this] { storeCurrent(); });
        connect(m_expression, &QLineEdit::textEdited, this, [this] { storeCurrent(); });
        connect(m_aggregate, &QComboBox::activated, this, [this] { storeCurrent(); });
        connect(add, &QPushButton::clicked, this, [this] {
            ChartSeriesRow r;
            r.series.title = QStringLiteral("Series %1").arg(m_rows.size() + 1);
            // Count is the function that makes a complete line without an expression, so a new row
            // is usable at once.
            r.series.aggregate = Charts::Aggregate::Count;
            // The row must be in m_rows before its item is made current, because the selection
            // change calls showCurrent, which looks it up. With two rows present the new one is
            // "Series 3" at position 2.
            m_rows.append(r);
            m_list->addItem(r.caption());
            m_list->setCurrentRow(int(m_rows.size()) - 1);
            m_title->setFocus();
            m_title->selectAll();
        });
        connect(m_remove, &QPushButton::clicked, this, [this] {
            const int at = m_list->currentRow();
            if (at < 0 || at >= m_rows.size())
                return;
            m_rows.removeAt(at);
            // takeItem hands the item over to the caller, so it has to be deleted here.
            delete m_list->takeItem(at);
            // takeItem can report a new current row while positions are still shifting. This call
            // shows the row that ends up selected, or empties the fields when none is left.
            showCurrent();
        });
        m_list->setCurrentRow(m_rows.isEmpty() ? -1 : 0);
        // With no series the current row stays -1 and no signal comes, so this call is what
        // disables the fields at the start.
        showCurrent();
    }

    void showCurrent()
    {
        const int at = m_list->currentRow();
        const bool has = at >= 0 && at < m_rows.size();
        for (QWidget *w : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_aggregate),
                           m_expression->parentWidget(), static_cast<QWidget *>(m_remove)})
            w->setEnabled(has);
        // Without a selected row a default series fills the controls, so no values of a deleted
        // row remain visible.
        const Charts::ChartSeries series = has ? m_rows.at(at).series : Charts::ChartSeries();
        // A line that didn't parse appears whole in the name box, so the user can see what was
        // stored.
        m_title->setText(has && !m_rows.at(at).unparsed.isEmpty() ? m_rows.at(at).unparsed : series.title);
        m_aggregate->setCurrentIndex(int(series.aggregate));
        m_expression->setText(series.expression);
    }

    void storeCurrent()
    {
        const int at = m_list->currentRow();
        if (at < 0 || at >= m_rows.size())
            return;
        ChartSeriesRow &r = m_rows[at];
        // From the first edit on, the row is rebuilt from the three controls and the original text
        // is given up.
        r.unparsed.clear();
        // The equals sign separates name and function in the stored line, so it can't be part of a
        // name: "A=B" is stored as "AB". The box itself isn't rewritten, which leaves the cursor
        // where the user types.
        r.series.title = m_title->text().remove(QLatin1Char('=')).trimmed();
        r.series.aggregate = Charts::Aggregate(m_aggregate->currentIndex());
        r.series.expression = m_expression->text();
        m_list->item(at)->setText(r.caption());
    }

    QList<ChartSeriesRow> m_rows;
    QListWidget *m_list = nullptr;
    QLineEdit *m_title = nullptr;
    QComboBox *m_aggregate = nullptr;
    QLineEdit *m_expression = nullptr;
    QPushButton *m_remove = nullptr;
};

} // namespace

namespace DialogFactories {

std::unique_ptr<PropertyDialog> chart(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return make<ChartDialog, TVARazeraChart>(parent, designer, subject);
}

} // namespace DialogFactories
