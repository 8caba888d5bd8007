/*
 * Edits the report's title, paper, margins, columns, frame and font in one dialog. The constructor
 * fills the controls from the report's page and registers the writers; the paper list and the
 * custom size edits are then tied together, so that typing a size selects the custom paper. On OK,
 * accept() first checks that the margins fit the paper as currently chosen, without touching the
 * page. Only when it passes does the dialog close as accepted, and the writers can then run.
 */
#include "dialogfactories.h"
#include "propertydialog.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/designquickreport.h"

#include "engine/papersizes.h"
#include "engine/reportpage.h"
#include "engine/units.h"
#include "platform/userinteraction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Any other unit gives an empty text, so the label after the edit is blank.
QString unitText(QR::TQRUnit unit)
{
    switch (unit) {
    case QR::MM: return QStringLiteral("mm");
    case QR::Inches: return QStringLiteral("Inches");
    case QR::Pixels: return QStringLiteral("Pixels");
    case QR::Characters: return QStringLiteral("Chars");
    default: return QString();
    }
}

class ReportOptionsDialog : public PropertyDialog
{
public:
    // Reads the page at once, so the report must not be null. The title, frame and font use the
    // shared bound controls; the page settings have writers of their own here, because they go
    // through the page's setters.
    ReportOptionsDialog(QWidget *parent, TQRepDesigner &designer, TDesignQuickReport *report)
        : PropertyDialog(parent, designer, report, QStringLiteral("TReportPropertyForm")), m_report(report)
    {
        setWindowTitle(QStringLiteral("Report Options"));
        TQRPage *page = report->page();
        textEdit(QStringLiteral("TitleEdit"), QStringLiteral("Report &Title"), QStringLiteral("ReportTitle"));

        QGridLayout *orientationGrid = nullptr;
        QGroupBox *orientation = group(QStringLiteral("OrientationGroupBox"), QStringLiteral("Orientation"), orientationGrid);
        m_portrait = new QRadioButton(QStringLiteral("&Portrait"), orientation);
        m_portrait->setObjectName(QStringLiteral("PortraitRadioButton"));
        m_landscape = new QRadioButton(QStringLiteral("&Landscape"), orientation);
        m_landscape->setObjectName(QStringLiteral("LandscapeRadioButton"));
        orientationGrid->addWidget(m_portrait, 0, 0);
        orientationGrid->addWidget(m_landscape, 0, 1);
        (page->orientation() == QR::poLandscape ? m_landscape : m_portrait)->setChecked(true);
        fields()->addRow(orientation);
        // Registered ahead of the paper writer, so the page already has its new orientation when
        // the paper size is set.
        onOk([this, page] { page->setOrientation(m_landscape->isChecked() ? QR::poLandscape : QR::poPortrait); });

        m_paper = new QComboBox(this);
        m_paper->setObjectName(QStringLiteral("PaperSizeComboBox"));
        QStringList names = PaperSizes::names();
        // After sorting, a position in the list says nothing about the paper size, so the code
        // below finds entries by name in both directions.
        names.sort(Qt::CaseInsensitive);
        m_paper->addItems(names);
        addField(fields(), QStringLiteral("Paper &size"), m_paper);

        m_customPanel = new QWidget(this);
        m_customPanel->setObjectName(QStringLiteral("CustomSizePanel"));
        auto *custom = new QFormLayout(m_customPanel);
        custom->setContentsMargins(0, 0, 0, 0);
        // The numbers 1 to 7 only make the unit labels' object names distinct, from "UnitLabel1"
        // to "UnitLabel7".
        m_width = measurement(QStringLiteral("WidthEdit"), QStringLiteral("&Width"), 1, custom);
        m_length = measurement(QStringLiteral("LengthEdit"), QStringLiteral("Len&gth"), 2, custom);
        fields()->addRow(m_customPanel);

        QGridLayout *marginGrid = nullptr;
        QGroupBox *margins = group(QStringLiteral("MarginsGroupBox"), QStringLiteral("Margins"), marginGrid);
        auto *marginForm = new QFormLayout;
        marginGrid->addLayout(marginForm, 0, 0);
        m_top = measurement(QStringLiteral("TopMarginEdit"), QStringLiteral("T&op"), 3, marginForm);
        m_bottom = measurement(QStringLiteral("BottomMarginEdit"), QStringLiteral("&Bottom"), 4, marginForm);
        m_left = measurement(QStringLiteral("LeftMarginEdit"), QStringLiteral("L&eft"), 5, marginForm);
        m_right = measurement(QStringLiteral("RightMarginEdit"), QStringLiteral("&Right"), 6, marginForm);
        fields()->addRow(margins);
        m_columnSpace = measurement(QStringLiteral("ColumnSpaceEdit"), QStringLiteral("Column s&pace"), 7, fields());
        m_columns = new StepEdit(QStringLiteral("ColumnsEdit"), NumberEdit::Kind::NonZeroDigits, NumberRules::Step::Width, this);
        m_columns->edit()->setMaxLength(2);
        addField(fields(), QStringLiteral("&Number of columns"), m_columns);

        // Measurements first, with their signals blocked, so that showing the page's
        // width does not count as typing a custom size.
        {
            const QSignalBlocker blockWidth(m_width->edit());
            const QSignalBlocker blockLength(m_length->edit());
            m_width->setText(NumberRules::hundredthsText(page->width()));
            m_length->setText(NumberRules::hundredthsText(page->length()));
        }
        m_top->setText(NumberRules::hundredthsText(page->topMargin()));
        m_left->setText(NumberRules::hundredthsText(page->leftMargin()));
        m_right->setText(NumberRules::hundredthsText(page->rightMargin()));
        m_bottom->setText(NumberRules::hundredthsText(page->bottomMargin()));
        m_columnSpace->setText(NumberRules::hundredthsText(page->columnSpace()));
        m_columns->setText(QString::number(page->columns()));
        // A name that is not in the list gives -1 and leaves the list without a selection.
        m_paper->setCurrentIndex(m_paper->findText(PaperSizes::name(page->paperSize()), Qt::MatchExactly));
        // Called by hand because the list's signal is connected only on the next line, after the
        // first selection.
        showCustomPanel();
        connect(m_paper, &QComboBox::currentIndexChanged, this, [this] { showCustomPanel(); });
        // Connected after the edits are filled, so only later changes select the custom paper.
        // Selecting it again when it is already current changes nothing.
        for (StepEdit *size : {m_width, m_length})
            connect(size->edit(), &QLineEdit::textChanged, this, [this] {
                m_paper->setCurrentIndex(m_paper->findText(PaperSizes::name(QR::Custom), Qt::MatchExactly));
            });

        // One writer for the whole page, so the order inside it is fixed. An edit whose text is
        // not a number leaves the page's value as it was.
        onOk([this, page] {
            // `size` has no value until fromName() succeeds, so it is used only inside this test.
            QR::TQRPaperSize size;
            if (PaperSizes::fromName(m_paper->currentText(), size))
                page->setPaperSize(size);
            // Asks the page after the paper size was set, so this sees the new choice. For a named
            // paper the width and length edits are ignored.
            if (page->paperSize() == QR::Custom) {
                if (const auto v = NumberRules::parseNumber(m_width->text()))
                    page->setWidth(*v);
                if (const auto v = NumberRules::parseNumber(m_length->text()))
                    page->setLength(*v);
            }
            if (const auto v = NumberRules::parseNumber(m_top->text()))
                page->setTopMargin(*v);
            if (const auto v = NumberRules::parseNumber(m_left->text()))
                page->setLeftMargin(*v);
            if (const auto v = NumberRules::parseNumber(m_right->text()))
                page->setRightMargin(*v);
            if (const auto v = NumberRules::parseNumber(m_bottom->text()))
                page->setBottomMargin(*v);
            if (const auto v = NumberRules::parseNumber(m_columnSpace->text()))
                page->setColumnSpace(*v);
            // The edit allows two digits; the check for at least 1 also keeps a 0 from reaching
            // the page.
            if (const auto v = NumberRules::parseWhole(m_columns->text()); v && *v >= 1)
                page->setColumns(*v);
        });
        options()->addWidget(frameGroup(report->frame()));
        fontButton(QStringLiteral("&Font..."));
        // Has to come last: it translates the controls that exist by now and fixes the window's
        // size.
        finish();
    }

    // Margins that leave no room on the paper, or a custom size of nothing, are refused
    // with a message naming the field; the dialog stays open.
    void accept() override
    {
        // `problem` and `culprit` are set together, and each later test runs only while `problem`
        // is empty, so the user sees one message, about the first fault found.
        QString problem;
        QLineEdit *culprit = nullptr;
        const auto value = [](StepEdit *e) { return NumberRules::parseNumber(e->text()); };
        const bool custom = m_paper->currentText() == PaperSizes::name(QR::Custom);
        // The page's present size is the fallback, used when the list's text names no known paper
        // or a custom edit holds no number.
        double width = m_report->page()->width(), length = m_report->page()->length();
        QR::TQRPaperSize chosen;
        // For a named paper the size comes from the table, because the page still has its old one
        // until OK. Landscape swaps the sides: a paper of 210 x 297 mm is checked as 297 wide and
        // 210 long. Both are converted to the report's units, since the margins are typed in
        // those.
        if (!custom && PaperSizes::fromName(m_paper->currentText(), chosen)) {
            const QSizeF mm = PaperSizes::millimetres(chosen);
            const bool turned = m_landscape->isChecked();
            width = inReportUnits(turned ? mm.height() : mm.width(), ReportUnits::Axis::Horizontal);
            length = inReportUnits(turned ? mm.width() : mm.height(), ReportUnits::Axis::Vertical);
        }
        if (custom) {
            // Width is tested before length, and the first bad one is kept. An edit that holds no
            // number is not refused here.
            for (auto [edit, name] : {std::pair{m_width, QStringLiteral("Width")}, std::pair{m_length, QStringLiteral("Length")}})
                if (const auto v = value(edit); v && *v <= 0 && problem.isEmpty()) {
                    problem = QStringLiteral("The %1 of a custom paper size must be more than 0.").arg(name);
                    culprit = edit->edit();
                }
            if (const auto v = value(m_width))
                width = *v;
            if (const auto v = value(m_length))
                length = *v;
        }
        // A margin without a number counts as 0 in the sums below.
        const auto margin = [&](StepEdit *e) { return value(e).value_or(0); };
        // Equality is refused too, as it leaves a printable width of 0: on a paper 100 wide,
        // margins of 60 and 40 fail, 60 and 39 pass.
        if (problem.isEmpty() && margin(m_left) + margin(m_right) >= width) {
            problem = QStringLiteral("The Left and Right margins leave no room on the paper (its width is %1 %2).")
                          .arg(NumberRules::hundredthsText(width), unitText(m_report->units()));
            culprit = m_left->edit();
        }
        if (problem.isEmpty() && margin(m_top) + margin(m_bottom) >= length) {
            problem = QStringLiteral("The Top and Bottom margins leave no room on the paper (its length is %1 %2).")
                          .arg(NumberRules::hundredthsText(length), unitText(m_report->units()));
            culprit = m_top->edit();
        }
        if (!problem.isEmpty()) {
            userInteraction().showError(problem);
            // Both margins may be at fault; the focus goes to the left one, or to the top one in
            // the vertical case. Returning without the base call keeps the dialog open.
            culprit->setFocus();
            return;
        }
        // Ends the dialog's exec() as accepted, which is what lets the caller run the writers.
        PropertyDialog::accept();
    }

private:
    // Converts in two steps, from millimetres to design units and from those to the report's unit
    // along the given axis.
    double inReportUnits(double millimetres, ReportUnits::Axis axis) const
    {
        return ReportUnits::fromDesign(ReportUnits::millimetresToDesign(millimetres), m_report->units(), axis);
    }

    // Builds an edit with its unit behind it and adds it as one labelled row to `form`. The unit
    // is read once, when the dialog is built.
    StepEdit *measurement(const QString &name, const QString &caption, int unitNumber, QFormLayout *form)
    {
        auto *edit = new StepEdit(name, NumberEdit::Kind::Decimal, NumberRules::Step::Measurement, this);
        auto *holder = new QWidget(this);
        holder->setObjectName(name + QStringLiteral("Holder"));
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(edit);
        auto *unit = new QLabel(unitText(m_report->units()), holder);
        unit->setObjectName(QStringLiteral("UnitLabel%1").arg(unitNumber));
        // Every unit label is at least as wide as "Inches", so the width of the edits does not
        // depend on a shorter unit such as "mm".
        unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance(QStringLiteral("Inches")));
        row->addWidget(unit);
        // Makes addField() tie the label to the number edit inside the holder.
        holder->setFocusProxy(edit->edit());
        addField(form, caption, holder);
        return edit;
    }

    void showCustomPanel()
    {
        // Compares names, as accept() does, so the panel shows exactly when the typed size is the
        // one being checked.
        m_customPanel->setVisible(m_paper->currentText() == PaperSizes::name(QR::Custom));
    }

    // The same object as subject(), kept under its own type for the page and the units.
    TDesignQuickReport *m_report;
    QRadioButton *m_portrait;
    QRadioButton *m_landscape;
    QComboBox *m_paper;
    QWidget *m_customPanel;
    StepEdit *m_width, *m_length, *m_top, *m_bottom, *m_left, *m_right, *m_columnSpace, *m_columns;
};

} // namespace

namespace DialogFactories {

// The subject must be a TDesignQuickReport: the cast gives null for anything else, and the
// constructor uses the report at once.
std::unique_ptr<PropertyDialog> reportOptions(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return std::make_unique<ReportOptionsDialog>(parent, designer, qobject_cast<TDesignQuickReport *>(subject));
}

} // namespace DialogFactories
