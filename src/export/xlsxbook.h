#pragma once

#include "exportoptions.h"

#include <QByteArray>
#include <QHash>
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// One spreadsheet file being written with libxlsxwriter in its constant-memory mode: rows
// go to disk as they are finished, so they must come in order. Cell formats are made once
// per distinct look and number format and shared.
class XlsxBook
{
public:
    // The largest sheet the format allows; longer exports go on in further sheets.
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;
    static constexpr int kMaxText = 32767;

    XlsxBook() = default;
    ~XlsxBook();
    XlsxBook(const XlsxBook &) = delete;
    XlsxBook &operator=(const XlsxBook &) = delete;

    bool open(const QString &path, const DocumentInfo &info, QString *error);
    // Adds a sheet named "Report", "Report (2)", ...; it becomes the current sheet.
    bool addSheet(QString *error);
    lxw_worksheet *sheet() const { return m_sheet; }
    bool close(QString *error);

    struct Look {
        bool bold = false;
        bool italic = false;
        bool borderAbove = false;
        bool borderBelow = false;
        bool wrap = false;
        quint32 fill = 0;        // RGB background, 0 for none
        quint8 align = 0;        // 0 default, 1 left, 2 right, 3 centre
        double fontSize = 0;     // points, 0 for the sheet's default
        QByteArray numberFormat; // spreadsheet notation, empty for general

        bool operator==(const Look &) const = default;
    };
    // nullptr for the default look.
    lxw_format *format(const Look &look);

    // Cells; texts are cut to what a cell holds. False once the library refused a write.
    bool writeText(int row, int column, const QString &text, lxw_format *format);
    bool writeNumber(int row, int column, double value, lxw_format *format);
    bool writeBoolean(int row, int column, bool value, lxw_format *format);
    QString lastError() const { return m_error; }

    // Column width in points as the sheet counts it (characters of its default font).
    static double widthInCharacters(double points);

private:
    bool check(int code, const char *what);

    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    int m_sheets = 0;
    QList<std::pair<Look, lxw_format *>> m_formats;
    QByteArray m_title, m_author, m_subject;
    QString m_error;
};
