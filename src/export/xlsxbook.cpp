/*
 * Writes one spreadsheet through libxlsxwriter: a successful open() starts the workbook and its
 * first sheet, cells then go to the sheet addSheet() made last, and close() finishes the book. The
 * write methods hand the library's results to check(), which keeps the first refusal in m_error,
 * so close() reports it even when the closing itself succeeds. Formats are cached by format() and
 * belong to the workbook, so their pointers are usable only until close().
 */
#include "xlsxbook.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <cmath>

XlsxBook::~XlsxBook()
{
    // A book not closed is abandoned; closing writes it, which the caller's temporary file
    // takes and then removes.
    if (m_book)
        workbook_close(m_book);
}

bool XlsxBook::open(const QString &path, const DocumentInfo &info, QString *error)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!m_book) {
        *error = QStringLiteral("%1: cannot start the spreadsheet").arg(QDir::toNativeSeparators(path));
        return false;
    }
    m_title = info.title.toUtf8();
    m_author = info.author.toUtf8();
    m_subject = info.subject.toUtf8();
    lxw_doc_properties properties = {};
    // An empty string is passed as null, which leaves that property out of the file.
    properties.title = m_title.isEmpty() ? nullptr : m_title.data();
    properties.author = m_author.isEmpty() ? nullptr : m_author.data();
    properties.subject = m_subject.isEmpty() ? nullptr : m_subject.data();
    workbook_set_properties(m_book, &properties);
    // If this fails, the workbook stays in m_book, and close() or the destructor still has to
    // release it.
    return addSheet(error);
}

bool XlsxBook::addSheet(QString *error)
{
    ++m_sheets;
    const QByteArray name = m_sheets == 1 ? QByteArray("Report") : QByteArray("Report (") + QByteArray::number(m_sheets) + ')';
    m_sheet = workbook_add_worksheet(m_book, name.constData());
    if (!m_sheet) {
        *error = QStringLiteral("cannot add a sheet to the spreadsheet");
        return false;
    }
    return true;
}

bool XlsxBook::close(QString *error)
{
    if (!m_book)
        return true;
    const lxw_error result = workbook_close(m_book);
    // The library frees the workbook even when closing returns an error, so the pointer is cleared
    // at once; otherwise the destructor would close it a second time.
    m_book = nullptr;
    if (!m_error.isEmpty()) {
        *error = m_error;
        return false;
    }
    if (result != LXW_NO_ERROR) {
        *error = QStringLiteral("the spreadsheet could not be written: %1").arg(QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}

lxw_format *XlsxBook::format(const Look &look)
{
    if (look == Look())
        return nullptr;
    // Looks are compared field by field, so two that differ only in the number format get separate
    // library formats.
    for (const auto &[known, format] : m_formats)
        if (known == look)
            return format;
    lxw_format *f = workbook_add_format(m_book);
    if (look.bold)
        format_set_bold(f);
    if (look.italic)
        format_set_italic(f);
    if (look.borderAbove)
        format_set_top(f, LXW_BORDER_THIN);
    if (look.borderBelow)
        format_set_bottom(f, LXW_BORDER_THIN);
    if (look.wrap) {
        format_set_text_wrap(f);
        // The library keeps vertical and horizontal alignment apart, so the horizontal choice
        // below does not undo this one.
        format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
    }
    // As 0 stands for no fill, a pure black background cannot be asked for.
    if (look.fill)
        format_set_bg_color(f, look.fill);
    if (look.align == 1)
        format_set_align(f, LXW_ALIGN_LEFT);
    else if (look.align == 2)
        format_set_align(f, LXW_ALIGN_RIGHT);
    else if (look.align == 3)
        format_set_align(f, LXW_ALIGN_CENTER);
    if (look.fontSize > 0)
        format_set_font_size(f, look.fontSize);
    if (!look.numberFormat.isEmpty())
        format_set_num_format(f, look.numberFormat.constData());
    m_formats.append({look, f});
    return f;
}

bool XlsxBook::check(int code, const char *what)
{
    if (code == LXW_NO_ERROR)
        return true;
    if (m_error.isEmpty())
        m_error = QStringLiteral("the spreadsheet refused %1: %2")
                      .arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(lxw_error(code))));
    return false;
}

bool XlsxBook::writeText(int row, int column, const QString &text, lxw_format *format)
{
    // No cell is written for an empty text, so the borders or fill of its format do not show there
    // either.
    if (text.isEmpty())
        return true;
    // A cell holds at most kMaxText characters (counted in UTF-16 units, as the format does).
    const QByteArray utf8 = (text.size() > kMaxText ? text.left(kMaxText) : text).toUtf8();
    return check(worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column), utf8.constData(), format), "a text");
}

bool XlsxBook::writeNumber(int row, int column, double value, lxw_format *format)
{
    // The format has no infinities or NaN: those show as they print.
    if (!std::isfinite(value))
        return writeText(row, column, QString::number(value), format);
    return check(worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format), "a number");
}

bool XlsxBook::writeBoolean(int row, int column, bool value, lxw_format *format)
{
    return check(worksheet_write_boolean(m_sheet, lxw_row_t(row), lxw_col_t(column), value ? 1 : 0, format), "a Boolean");
}

double XlsxBook::widthInCharacters(double points)
{
    // The sheet's default font is 7 pixels a character plus 5 pixels of padding at 96 dpi.
    const double pixels = points * 96.0 / 72.0;
    // 72 points are 96 pixels and give (96 - 5) / 7 = 13 characters; 3 points are 4 pixels and
    // would come out negative, hence the minimum of 1.
    return qMax(1.0, (pixels - 5.0) / 7.0);
}
