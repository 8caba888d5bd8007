/*
 * Tests pages against the range and copies one settings object into another.
 */
#include "printersettings.h"

// A limit of 0 is open: with 3..0, page 2 is out and page 50 in.
bool TQRPrinterSettings::includesPage(int page) const
{
    if (m_first > 0 && page < m_first)
        return false;
    if (m_last > 0 && page > m_last)
        return false;
    return true;
}

bool TQRPrinterSettings::assign(const Persistent *other)
{
    const auto *o = qobject_cast<const TQRPrinterSettings *>(other);
    if (!o)
        return false;
    // Written directly, so changed() follows once all are set.
    m_copies = o->m_copies;
    m_duplex = o->m_duplex;
    m_bin = o->m_bin;
    m_first = o->m_first;
    m_last = o->m_last;
    m_printer = o->m_printer;
    m_printerName = o->m_printerName;
    m_title = o->m_title;
    m_orientation = o->m_orientation;
    m_paper = o->m_paper;
    Q_EMIT changed();
    return true;
}
