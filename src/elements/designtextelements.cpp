/*
 * Implements the loader tracking, rotation and value filtering of the design-time text elements.
 * Each class looks for its loader when constructed and follows later arrivals and removals through
 * notification. For data fields, filterValue decides what a pass prints and only notes the outcome
 * as pending; commitPrintedValue then makes it the value that later passes are compared with, and
 * clearLastPrintedValue drops both.
 */
#include "designtextelements.h"

#include "engine/bands.h"
#include "engine/formatfloat.h"
#include "engine/quickrep.h"

#include "data/dataset.h"
#include "data/field.h"
#include "data/dataerror.h"

#include <QLocale>

int NormalisedDegree(int degree)
{
    // The property is a 16-bit unsigned number.
    int v = degree & 0xFFFF;
    // Exactly 3600 is kept: 4500 becomes 900, while 7200 becomes 3600 and not 0.
    while (v > 3600)
        v -= 3600;
    return v;
}

TVARazeraLabel::TVARazeraLabel(Component *owner) : TQRLabel(owner)
{
    findLoader(owner);
}

void TVARazeraLabel::notification(Component *component, Operation operation)
{
    // The engine class handles the notification first, then followLoader updates the loader; the
    // other elements here do the same.
    TQRLabel::notification(component, operation);
    followLoader(component, operation);
}

TVARazeraDBText::TVARazeraDBText(Component *owner) : TQRDBText(owner), m_mapList(new TStringList(this))
{
    findLoader(owner);
}

void TVARazeraDBText::notification(Component *component, Operation operation)
{
    TQRDBText::notification(component, operation);
    followLoader(component, operation);
}

TVARazeraExpr::TVARazeraExpr(Component *owner) : TQRExpr(owner)
{
    findLoader(owner);
}

void TVARazeraExpr::notification(Component *component, Operation operation)
{
    TQRExpr::notification(component, operation);
    followLoader(component, operation);
}

TVARazeraSysdata::TVARazeraSysdata(Component *owner) : TQRSysData(owner)
{
    findLoader(owner);
}

void TVARazeraSysdata::notification(Component *component, Operation operation)
{
    TQRSysData::notification(component, operation);
    followLoader(component, operation);
}

TVARazeraMemo::TVARazeraMemo(Component *owner) : TQRMemo(owner)
{
    findLoader(owner);
}

void TVARazeraMemo::notification(Component *component, Operation operation)
{
    TQRMemo::notification(component, operation);
    followLoader(component, operation);
}

void TVARazeraLabel::setDegree(int degree)
{
    if (degree == m_degree)
        return;
    // Going back to 0 does not switch AutoSize on again.
    if (degree != 0)
        setAutoSize(false);
    m_degree = NormalisedDegree(degree);
    announceProperty(QStringLiteral("Degree"));
}

void TVARazeraExpr::setDegree(int degree)
{
    if (degree == m_degree)
        return;
    if (degree != 0)
        setAutoSize(false);
    m_degree = NormalisedDegree(degree);
    announceProperty(QStringLiteral("Degree"));
}

QString TVARazeraExpr::rotatedCaption()
{
    const TQREvResult r = value();
    switch (r.kind) {
    case resInt: return FormatFloat(mask(), r.intResult);
    case resDouble: return FormatFloat(mask(), r.dblResult);
    case resString: return r.strResult;
    case resBool: return r.booResult ? QStringLiteral("True") : QStringLiteral("False");
    // Leaves the switch for the return below, so a failed evaluation shows the expression's text.
    case resError: break;
    }
    return expression();
}

void TVARazeraDBText::setMapList(TStringList *list)
{
    if (list)
        m_mapList->assign(list);
}

// Dropping the pending value as well keeps a later commit from bringing back a value of the
// previous run or group. The page can stay, since it matters only when a text equals the
// remembered value.
void TVARazeraDBText::clearLastPrintedValue()
{
    m_lastPrintedValue.clear();
    m_pending = false;
}

namespace {
// Whether the field's value reads as the number 0. Values that are no number (a text
// that does not convert, a Boolean) never count as 0.
bool fieldIsZero(const TField *field)
{
    const QVariant v = field->value();
    // A null counts as 0 unless the field is one of the two string types.
    if (v.isNull())
        return field->dataType() != Db::ftString && field->dataType() != Db::ftWideString;
    switch (v.typeId()) {
    case QMetaType::QString: {
        bool ok = false;
        const QString text = v.toString().trimmed();
        // Tried with the C locale first, then with the default locale, whose decimal sign may
        // differ. "0.00" counts as 0; "n/a" fails both and does not.
        double d = QLocale::c().toDouble(text, &ok);
        if (!ok)
            d = QLocale().toDouble(text, &ok);
        return ok && d == 0.0;
    }
    case QMetaType::Bool:
        return false;
    default:
        break;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d == 0.0 : field->asFloat() == 0.0;
}
} // namespace

void TVARazeraDBText::filterValue(QString &text, int page)
{
    if (m_suppress) {
        // Stays the pending value when the text is a repeat. With "A" last printed on page 1,
        // another "A" on page 1 is blanked, "B" prints and becomes pending, and "A" on page 2
        // prints again only with ReprintOnNewPage.
        m_pendingValue = m_lastPrintedValue;
        if (text != m_lastPrintedValue)
            m_pendingValue = text;
        else if (!(m_reprintOnNewPage && page != m_lastPrintedPage)) {
            if (TQuickRep *r = report(); r && parentBand())
                r->explain(parentBand()->name(), name(),
                           QStringLiteral("value '%1' left out: the same as the one printed before "
                                          "(SuppressRepeatedValues)").arg(text));
            text.clear();
        }
        // Recorded for blanked repeats too, so the page comparison runs against the last committed
        // pass, not the last visible value.
        m_pendingPage = page;
        m_pending = true;
    }
    // Comes after the suppression, so the pending value is the text before blanking. The test
    // reads the field's own value, so the text's formatting does not matter.
    if (m_blankIfZero && dataSet()) {
        try {
            if (const TField *field = dataSet()->findField(dataField()); field && fieldIsZero(field))
                text.clear();
        } catch (const EDatabaseError &) {
            // A field that cannot be read leaves the text as it is.
        }
    }
}

void TVARazeraDBText::commitPrintedValue()
{
    // Nothing is pending when suppression was off in the filter, after a clear or after an earlier
    // commit, so a repeated call changes nothing.
    if (!m_pending)
        return;
    m_lastPrintedValue = m_pendingValue;
    m_lastPrintedPage = m_pendingPage;
    m_pending = false;
}
