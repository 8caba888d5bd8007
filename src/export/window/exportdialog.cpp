/*
 * Asks for the format, pages, options and file of an export, and stays open while a choice is
 * refused. The widgets hold the state: the constructor builds them, `formatChanged` shows what
 * suits the chosen format and fits the file name, and `options` and `fileName` read them afresh at
 * each call. `accept` checks those results before it closes the dialog. Combo boxes keep their
 * meaning in the item data, but some code relies on the order of items.
 */
#include "exportdialog.h"

#include "platform/userinteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// The formats in the order the list shows them.
const std::pair<ExportFormat, const char *> kFormats[] = {
    {ExportFormat::Pdf, QT_TRANSLATE_NOOP("ExportDialog", "PDF document")},
    {ExportFormat::PdfA, QT_TRANSLATE_NOOP("ExportDialog", "PDF/A archival document")},
    {ExportFormat::Xlsx, QT_TRANSLATE_NOOP("ExportDialog", "Excel workbook")},
    {ExportFormat::Csv, QT_TRANSLATE_NOOP("ExportDialog", "CSV text")},
    {ExportFormat::Html, QT_TRANSLATE_NOOP("ExportDialog", "Web page")},
    {ExportFormat::Png, QT_TRANSLATE_NOOP("ExportDialog", "PNG pictures, one per page")},
    {ExportFormat::Svg, QT_TRANSLATE_NOOP("ExportDialog", "SVG drawings, one per page")},
};

QLabel *namedLabel(const QString &name, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// Points the caller's `form` at the layout of the new row, so the `addRow` calls that follow fill
// this row until `optionRow` is called again.
QWidget *optionRow(QFormLayout *&form)
{
    auto *w = new QWidget;
    form = new QFormLayout(w);
    form->setContentsMargins(0, 0, 0, 0);
    return w;
}
} // namespace

const QString ExportDialog::kSection = QStringLiteral("ExportForm");

// Both page numbers are held in range: 0 pages count as 1, and current page 9 of 5 becomes 5.
ExportDialog::ExportDialog(int pageCount, int currentPage, bool rowsAvailable, const QString &suggestedName,
                           QWidget *parent)
    : QDialog(parent), m_pageCount(qMax(1, pageCount)), m_currentPage(qBound(1, currentPage, qMax(1, pageCount))),
      m_rowsAvailable(rowsAvailable)
{
    setObjectName(QStringLiteral("ExportForm"));
    setWindowTitle(tr("Save as"));

    m_format = new QComboBox;
    m_format->setObjectName(QStringLiteral("FormatCombo"));
    for (const auto &[format, caption] : kFormats)
        m_format->addItem(tr(caption), int(format));

    auto *pages = new QGroupBox(tr("Pages"));
    pages->setObjectName(QStringLiteral("PagesGroup"));
    m_all = new QRadioButton(tr("&All"));
    m_all->setObjectName(QStringLiteral("AllPagesRadio"));
    m_current = new QRadioButton(tr("&Current page"));
    m_current->setObjectName(QStringLiteral("CurrentPageRadio"));
    m_range = new QRadioButton(tr("&From"));
    m_range->setObjectName(QStringLiteral("RangeRadio"));
    m_from = new QSpinBox;
    m_from->setObjectName(QStringLiteral("FromSpin"));
    m_to = new QSpinBox;
    m_to->setObjectName(QStringLiteral("ToSpin"));
    // The range goes before the values, because a spin box cuts a value to its range, 0 to 99 by
    // default: a last page of 250 would become 99.
    for (QSpinBox *s : {m_from, m_to})
        s->setRange(1, m_pageCount);
    // Set before `valueChanged` is connected below, so that the defaults do not choose the range.
    m_from->setValue(1);
    m_to->setValue(m_pageCount);
    m_all->setChecked(true);
    auto *rangeLine = new QHBoxLayout;
    rangeLine->addWidget(m_range);
    rangeLine->addWidget(m_from);
    rangeLine->addWidget(namedLabel(QStringLiteral("ToLabel"), tr("to"), m_to));
    rangeLine->addWidget(m_to);
    rangeLine->addStretch();
    auto *pagesLayout = new QVBoxLayout(pages);
    pagesLayout->addWidget(m_all);
    pagesLayout->addWidget(m_current);
    pagesLayout->addLayout(rangeLine);
    // Typing a page chooses the range.
    for (QSpinBox *s : {m_from, m_to})
        connect(s, &QSpinBox::valueChanged, this, [this] { m_range->setChecked(true); });

    auto *options = new QGroupBox(tr("Options"));
    options->setObjectName(QStringLiteral("OptionsGroup"));
    auto *optionsLayout = new QVBoxLayout(options);
    QFormLayout *form = nullptr;

    m_sheetOptions = optionRow(form);
    m_sheetMode = new QComboBox;
    m_sheetMode->setObjectName(QStringLiteral("SheetModeCombo"));
    // Data first, layout second: `formatChanged` picks the layout by index 1.
    m_sheetMode->addItem(tr("One row per record (data)"), int(ExportOptions::SheetMode::Data));
    m_sheetMode->addItem(tr("The pages' look (layout)"), int(ExportOptions::SheetMode::Layout));
    form->addRow(namedLabel(QStringLiteral("SheetModeLabel"), tr("S&heet:"), m_sheetMode), m_sheetMode);

    m_csvOptions = optionRow(form);
    m_separator = new QComboBox;
    m_separator->setObjectName(QStringLiteral("SeparatorCombo"));
    // The first item added becomes the current one, so the comma here and the point below are the
    // defaults. Semicolon must stay at index 1 for the slot below.
    m_separator->addItem(tr("Comma"), QStringLiteral(","));
    m_separator->addItem(tr("Semicolon"), QStringLiteral(";"));
    m_separator->addItem(tr("Tab"), QStringLiteral("\t"));
    m_decimalMark = new QComboBox;
    m_decimalMark->setObjectName(QStringLiteral("DecimalMarkCombo"));
    m_decimalMark->addItem(tr("Point (1.5)"), QStringLiteral("."));
    m_decimalMark->addItem(tr("Comma (1,5)"), QStringLiteral(","));
    m_bom = new QCheckBox(tr("Byte order &mark (for Excel)"));
    m_bom->setObjectName(QStringLiteral("ByteOrderMarkCheck"));
    form->addRow(namedLabel(QStringLiteral("SeparatorLabel"), tr("S&eparator:"), m_separator), m_separator);
    form->addRow(namedLabel(QStringLiteral("DecimalMarkLabel"), tr("&Decimal mark:"), m_decimalMark), m_decimalMark);
    form->addRow(m_bom);
    // A decimal comma needs another separator than the comma.
    connect(m_decimalMark, &QComboBox::currentIndexChanged, this, [this] {
        // A comma in both boxes moves the separator to the semicolon. A comma separator chosen
        // after a decimal comma is not changed here; `accept` refuses it.
        if (m_decimalMark->currentData() == m_separator->currentData())
            m_separator->setCurrentIndex(1);
    });

    m_htmlOptions = optionRow(form);
    m_continuous = new QCheckBox(tr("One continuous &page"));
    m_continuous->setObjectName(QStringLiteral("ContinuousCheck"));
    form->addRow(m_continuous);

    m_pngOptions = optionRow(form);
    m_dpi = new QSpinBox;
    m_dpi->setObjectName(QStringLiteral("DpiSpin"));
    m_dpi->setRange(10, 1200);
    m_dpi->setValue(150);
    m_dpi->setSuffix(tr(" dpi"));
    form->addRow(namedLabel(QStringLiteral("DpiLabel"), tr("&Resolution:"), m_dpi), m_dpi);

    for (QWidget *w : {m_sheetOptions, m_csvOptions, m_htmlOptions, m_pngOptions})
        optionsLayout->addWidget(w);
    // No member keeps this label: `formatChanged` finds it by its object name, so the name must be
    // the same in both places.
    auto *noOptions = new QLabel(tr("This format has no options."));
    noOptions->setObjectName(QStringLiteral("NoOptionsLabel"));
    optionsLayout->addWidget(noOptions);

    m_file = new QLineEdit(suggestedName);
    m_file->setObjectName(QStringLiteral("FileEdit"));
    m_file->setMinimumWidth(320);   // room for a folder and a name
    auto *browse = new QPushButton(tr("&Browse..."));
    browse->setObjectName(QStringLiteral("BrowseButton"));
    connect(browse, &QPushButton::clicked, this, &ExportDialog::browse);
    auto *fileLine = new QHBoxLayout;
    fileLine->addWidget(m_file, 1);
    fileLine->addWidget(browse);

    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(tr("&Save"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *top = new QFormLayout;
    top->addRow(namedLabel(QStringLiteral("FormatLabel"), tr("F&ormat:"), m_format), m_format);
    auto *fileRow = new QWidget;
    fileRow->setLayout(fileLine);
    fileLine->setContentsMargins(0, 0, 0, 0);
    top->addRow(namedLabel(QStringLiteral("FileLabel"), tr("F&ile:"), m_file), fileRow);

    // Adding the groups to this layout makes them children of the dialog. `findChild` in
    // `formatChanged` searches only children, so this must come before that call.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages);
    layout->addWidget(options);
    layout->addStretch();
    layout->addWidget(buttons);

    // Connected last: filling the list already changes its current index, and the slot would have
    // met widgets not yet made. The direct call then sets up the first format.
    connect(m_format, &QComboBox::currentIndexChanged, this, &ExportDialog::formatChanged);
    formatChanged();
}

// A format that is not in the list leaves the choice as it was; a real change runs `formatChanged`
// through the signal.
void ExportDialog::setFormat(ExportFormat format)
{
    const int index = m_format->findData(int(format));
    if (index >= 0)
        m_format->setCurrentIndex(index);
}

// Runs at the end of the constructor and at each change of format. For each format in the list,
// either one option row or the label for no options is shown, so a new format needs a place in
// these tests.
void ExportDialog::formatChanged()
{
    const auto format = ExportFormat(m_format->currentData().toInt());
    // Without the fill's rows the data formats cannot be written: the spreadsheet keeps its
    // layout mode only and CSV is not offered.
    if (!m_rowsAvailable) {
        m_sheetMode->setCurrentIndex(1);
        m_sheetMode->setEnabled(false);
    }
    m_sheetOptions->setVisible(format == ExportFormat::Xlsx);
    m_csvOptions->setVisible(format == ExportFormat::Csv);
    m_htmlOptions->setVisible(format == ExportFormat::Html);
    m_pngOptions->setVisible(format == ExportFormat::Png);
    findChild<QLabel *>(QStringLiteral("NoOptionsLabel"))
        ->setVisible(format == ExportFormat::Pdf || format == ExportFormat::PdfA || format == ExportFormat::Svg);
    // The file name follows the format's extension.
    const QString name = m_file->text();
    // An empty name stays empty. Otherwise what follows the last dot is replaced: "report.pdf" is
    // cut to 10 - 3 - 1 = 6 characters, "report", before the new extension is added. A name
    // without a suffix just gains one.
    if (!name.isEmpty()) {
        const QFileInfo info(name);
        const QString stem = info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1);
        m_file->setText(stem + u'.' + exportFormatExtension(format));
    }
}

// A cancelled or empty choice keeps the text; a chosen name is taken as it is, without fitting its
// extension.
void ExportDialog::browse()
{
    const QString filter = exportFormatFilter(ExportFormat(m_format->currentData().toInt()));
    const std::optional<QString> chosen = userInteraction().chooseSaveFile(windowTitle(), m_file->text(), filter);
    if (chosen && !chosen->isEmpty())
        m_file->setText(*chosen);
}

// The language is kept because `text` needs it for messages shown later. `apply` may be unset, and
// is then not called.
void ExportDialog::setLanguage(const WindowLanguage &language)
{
    m_language = language;
    if (m_language.apply)
        m_language.apply(this, kSection);
}

QString ExportDialog::text(const char *key, const QString &builtIn) const
{
    return m_language.textOf(kSection, QString::fromLatin1(key), builtIn);
}

// Fills in the settings of every option row, shown or not, so they mean something only together
// with `format`. With all pages chosen, `pages` keeps its default.
ExportOptions ExportDialog::options() const
{
    ExportOptions o;
    o.format = ExportFormat(m_format->currentData().toInt());
    if (m_current->isChecked())
        o.pages = PageRange{m_currentPage, m_currentPage};
    else if (m_range->isChecked())
        o.pages = PageRange{m_from->value(), m_to->value()};
    o.sheetMode = ExportOptions::SheetMode(m_sheetMode->currentData().toInt());
    // `at(0)` needs a character, so no item of these two boxes may have empty data.
    o.separator = m_separator->currentData().toString().at(0);
    o.decimalMark = m_decimalMark->currentData().toString().at(0);
    o.byteOrderMark = m_bom->isChecked();
    o.continuousPage = m_continuous->isChecked();
    o.dotsPerInch = m_dpi->value();
    return o;
}

// Trimmed, so that a name of spaces only counts as empty in `accept`.
QString ExportDialog::fileName() const
{
    return m_file->text().trimmed();
}

void ExportDialog::setFileName(const QString &fileName)
{
    m_file->setText(fileName);
}

// Each failed check shows its reason and returns, which leaves the dialog open with the choices as
// they were; only the base class call at the end closes it.
void ExportDialog::accept()
{
    const ExportOptions o = options();
    if (fileName().isEmpty()) {
        userInteraction().showError(text("NoFile", tr("Please give the file to save.")));
        return;
    }
    // From 5 to 3 is refused, while 5 to 5 is one page. A last page of 0 passes, though the boxes
    // themselves start at 1.
    if (o.pages.first > o.pages.last && o.pages.last != 0) {
        userInteraction().showError(text("PagesBackwards", tr("The first page comes after the last.")));
        return;
    }
    // CSV stays in the format list even when there are no rows, so it is turned down here.
    if (o.format == ExportFormat::Csv && !m_rowsAvailable) {
        userInteraction().showError(
            text("CsvNeedsRecords", tr("CSV needs the report's records: show the preview again and save.")));
        return;
    }
    // With a comma for both, an unquoted 1,5 would read as two fields.
    if (o.format == ExportFormat::Csv && o.separator == o.decimalMark) {
        userInteraction().showError(text("SameMarks", tr("The separator and the decimal mark must differ.")));
        return;
    }
    if (!o.filePerPage() && QFileInfo::exists(fileName())
        && !userInteraction().confirm(text("Replace", tr("%1 exists. Replace it?")).arg(fileName())))
        return;
    QDialog::accept();
}
