/*
 * Converts between the stored pixel height and point sizes, copies fonts, and translates to and
 * from QFont. Height is the one stored size, so points are worked out anew on each call. `assign`
 * and `setFromQFont` write the fields directly, and so announce one `changed` where the setters
 * would announce one per field.
 */
#include "font.h"

#include "rounding.h"

int TFont::size() const
{
    // The default height -11 gives -792 / 96 = -8.25, rounded to -8, so the size is 8;
    // `setSize(8)` leads back to -11.
    return -MulDiv(m_height, 72, kPixelsPerInch);
}

void TFont::setSize(int points)
{
    setHeight(-MulDiv(points, kPixelsPerInch, 72));
}

bool TFont::assign(const Persistent *other)
{
    const auto *f = qobject_cast<const TFont *>(other);
    if (!f)
        return false;
    if (m_charset == f->m_charset && m_color == f->m_color && m_height == f->m_height
        && m_name == f->m_name && m_pitch == f->m_pitch && m_style == f->m_style)
        return true;
    m_charset = f->m_charset;
    m_color = f->m_color;
    m_height = f->m_height;
    m_name = f->m_name;
    m_pitch = f->m_pitch;
    m_style = f->m_style;
    Q_EMIT changed();
    return true;
}

QFont TFont::toQFont() const
{
    QFont f(m_name);
    // A negative height is the character height in pixels at 96 dpi; a positive one is
    // the cell height, taken as the same here (the internal leading is not known).
    const double px = m_height < 0 ? -m_height : m_height;
    f.setPointSizeF(px * 72.0 / kPixelsPerInch);
    f.setBold(m_style.testFlag(Vcl::fsBold));
    f.setItalic(m_style.testFlag(Vcl::fsItalic));
    f.setUnderline(m_style.testFlag(Vcl::fsUnderline));
    f.setStrikeOut(m_style.testFlag(Vcl::fsStrikeOut));
    if (m_pitch == Vcl::fpFixed)
        f.setFixedPitch(true);
    return f;
}

void TFont::setFromQFont(const QFont &font)
{
    Vcl::TFontStyles s;
    s.setFlag(Vcl::fsBold, font.bold());
    s.setFlag(Vcl::fsItalic, font.italic());
    s.setFlag(Vcl::fsUnderline, font.underline());
    s.setFlag(Vcl::fsStrikeOut, font.strikeOut());
    m_name = font.family();
    // 8.25 points come back as exactly 11 pixels, stored as -11. Charset, colour and pitch keep
    // their values.
    m_height = -int(RoundHalfEven(font.pointSizeF() * kPixelsPerInch / 72.0));
    m_style = s;
    Q_EMIT changed();
}
