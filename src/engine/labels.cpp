/*
 * Keeps the properties of the text elements and works out the strings that data fields and system
 * values print. Most setters ignore an unchanged value, and store a new one before announcing it.
 * For a data field, missingFieldReason() and fieldText() both reach the column through
 * boundField(), whose cached pointer, index and name they share. Setting the dataset or the field
 * name drops that cache, so the next call searches again.
 */
#include "labels.h"

#include "formatfloat.h"
#include "quickrep.h"

#include "data/dataset.h"
#include "data/field.h"
#include "data/fieldformat.h"
#include "data/dataerror.h"

#include <QDateTime>
#include <QLocale>

TQRCustomLabel::TQRCustomLabel(Component *owner) : TQRPrintable(owner), m_font(new TFont(this))
{
    m_font->setName(QStringLiteral("Arial"));
    m_font->setSize(10);
    m_font->setColor(Colors::clBlack);
    watchPersistent(m_font, "Font");
}

void TQRCustomLabel::setAlignment(Vcl::TAlignment v)
{
    // Counts on taLeftJustify being the lowest value and taCenter the highest; a number outside
    // them leaves the alignment as it was.
    if (v < Vcl::taLeftJustify || v > Vcl::taCenter || v == m_alignment) return;
    m_alignment = v;
    announceProperty(QStringLiteral("Alignment"));
}

void TQRCustomLabel::setAutoSize(bool v)
{
    if (v == m_autoSize) return;
    m_autoSize = v;
    announceProperty(QStringLiteral("AutoSize"));
}

void TQRCustomLabel::setAutoStretch(bool v)
{
    if (v == m_autoStretch) return;
    m_autoStretch = v;
    announceProperty(QStringLiteral("AutoStretch"));
}

void TQRCustomLabel::setCaption(const QString &v)
{
    if (v == m_caption) return;
    m_caption = v;
    announceProperty(QStringLiteral("Caption"));
}

void TQRCustomLabel::setFont(TFont *font)
{
    // Assigns into the owned font instead of replacing it, so a pointer got from font() stays
    // valid.
    if (font)
        m_font->assign(font);
}

void TQRCustomLabel::setWordWrap(bool v)
{
    if (v == m_wordWrap) return;
    m_wordWrap = v;
    announceProperty(QStringLiteral("WordWrap"));
}

// --- TQRDBText ---

void TQRDBText::setDataSet(TDataSet *dataSet)
{
    setReference(m_dataSet, dataSet, "DataSet");
    m_boundField = nullptr;
}

void TQRDBText::setDataField(const QString &v)
{
    if (v == m_dataField) return;
    m_dataField = v;
    // Needed because boundField() checks the cached field against the name it was found under, not
    // against m_dataField: after a change from A to B, A would go on printing.
    m_boundField = nullptr;
    announceProperty(QStringLiteral("DataField"));
}

void TQRDBText::setMask(const QString &v)
{
    if (v == m_mask) return;
    m_mask = v;
    announceProperty(QStringLiteral("Mask"));
}

QString TQRDBText::missingFieldReason() const
{
    if (m_dataField.isEmpty())
        return QString();
    if (!m_dataSet)
        return QStringLiteral("The data field '%1' has no dataset").arg(m_dataField);
    // A dataset that did not open is a fault of its own in the run; its fields add nothing.
    if (!m_dataSet->active())
        return QString();
    if (!boundField())
        return QStringLiteral("The dataset has no field '%1'").arg(m_dataField);
    return QString();
}

TField *TQRDBText::boundField() const
{
    if (!m_dataSet)
        return nullptr;
    // A field still in the list at its place is alive; its exact name tells it is the one
    // found (fields are made again when a dataset reopens).
    const QList<TField *> &fields = m_dataSet->fields();
    // The order matters: the old pointer is only compared with the list entry, and followed once
    // that match shows the field still exists.
    if (m_boundField && m_boundIndex < fields.size() && fields.at(m_boundIndex) == m_boundField
        && m_boundField->fieldName() == m_boundName)
        return m_boundField;
    // A miss is not remembered: while m_boundField is null, each call searches by name again.
    m_boundField = m_dataSet->findField(m_dataField);
    m_boundIndex = m_boundField ? fields.indexOf(m_boundField) : -1;
    m_boundName = m_boundField ? m_boundField->fieldName() : QString();
    return m_boundField;
}

QString TQRDBText::fieldText() const
{
    if (!m_dataSet || !m_dataSet->active())
        return QString();
    const TField *field = boundField();
    if (!field)
        return QString();
    try {
        // Tested before any mask is applied, so a null field prints blank and not as a formatted
        // number or date.
        if (field->isNull())
            return QString();
        switch (field->dataType()) {
        case Db::ftSmallint: case Db::ftInteger: case Db::ftWord: case Db::ftAutoInc:
        case Db::ftLargeint: case Db::ftFloat: case Db::ftCurrency: case Db::ftBCD:
            // With the mask "0.00" a value of 2.675 prints as 2.68; without a mask the field's own
            // display text is used below.
            if (!m_mask.isEmpty())
                return FormatFloat(m_mask, field->asFloat());
            break;
        case Db::ftDate: case Db::ftTime: case Db::ftDateTime:
            // The display format of the element ("dd.mm.yyyy") applies to dates and times too.
            if (!m_mask.isEmpty())
                return FieldFormat::formatDateTime(m_mask, field->asDateTime());
            break;
        default:
            break;
        }
        return field->displayText();
    } catch (const EDatabaseError &) {
        // A field that cannot be read prints blank, just like a null one.
        return QString();
    }
}

void TQRDBText::clearReferencesTo(Component *component)
{
    // Going through setDataSet() drops the cached field along with the dataset.
    if (component == m_dataSet)
        setDataSet(nullptr);
}

// --- TQRSysData ---

void TQRSysData::setData(QR::TQRSysDataType v)
{
    if (v < QR::qrsTime || v > QR::qrsDetailNo || v == m_data) return;
    m_data = v;
    announceProperty(QStringLiteral("Data"));
}

void TQRSysData::setText(const QString &v)
{
    if (v == m_text) return;
    m_text = v;
    announceProperty(QStringLiteral("Text"));
}

QString TQRSysData::valueText(const QDateTime &now) const
{
    const QLocale locale;
    const TQuickRep *r = report();
    QString value;
    switch (m_data) {
    case QR::qrsTime: value = locale.toString(now.time(), QLocale::ShortFormat); break;
    case QR::qrsDate: value = locale.toString(now.date(), QLocale::ShortFormat); break;
    case QR::qrsDateTime: value = locale.toString(now, QLocale::ShortFormat); break;
    // Without a report the page number and both detail values print as 0, and the title as
    // nothing.
    case QR::qrsPageNumber: value = QString::number(r ? r->pageNumber() : 0); break;
    case QR::qrsReportTitle: value = r ? r->reportTitle() : QString(); break;
    case QR::qrsDetailCount: value = QString::number(r ? r->recordCount() : 0); break;
    case QR::qrsDetailNo: value = QString::number(r ? r->recordNumber() : 0); break;
    }
    // Joined with no separator: the text "Page " on page 3 gives "Page 3", so the space has to be
    // part of Text.
    return m_text + value;
}

// --- TQRMemo ---

TQRMemo::TQRMemo(Component *owner) : TQRCustomLabel(owner), m_lines(new TStringList(this))
{
    watchPersistent(m_lines, "Lines");
}

void TQRMemo::setLines(TStringList *lines)
{
    if (lines)
        m_lines->assign(lines);
}
