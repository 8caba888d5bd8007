#pragma once

#include "export/exportoptions.h"
#include "windowlanguage.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;

// The choices of File > Save as... in the preview: the format, the pages (all, the current
// one, from-to), the options of the chosen format and the file. It only shows and collects;
// the preview writes. The file chooser goes through the user-interaction service.
// Object names for tests and the language file: ExportForm, FormatCombo, AllPagesRadio,
// CurrentPageRadio, RangeRadio, FromSpin, ToSpin, SheetModeCombo, SeparatorCombo,
// DecimalMarkCombo, ByteOrderMarkCheck, ContinuousCheck, DpiSpin, FileEdit, BrowseButton,
// OkButton, CancelButton.
class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    // `rowsAvailable`: whether the fill's rows are there for the data formats (a preview of
    // pages alone has none; then CSV and the spreadsheet's data mode are not offered).
    ExportDialog(int pageCount, int currentPage, bool rowsAvailable, const QString &suggestedName,
                 QWidget *parent = nullptr);

    ExportOptions options() const;
    QString fileName() const;
    void setFileName(const QString &fileName);
    void setFormat(ExportFormat format);
    // Puts the window into the user's language (section ExportForm), its messages too.
    void setLanguage(const WindowLanguage &language);
    static const QString kSection;

    void accept() override;

private:
    QString text(const char *key, const QString &builtIn) const;
    void formatChanged();
    void browse();

    int m_pageCount;
    int m_currentPage;
    bool m_rowsAvailable;
    QComboBox *m_format;
    QRadioButton *m_all, *m_current, *m_range;
    QSpinBox *m_from, *m_to;
    QWidget *m_sheetOptions, *m_csvOptions, *m_htmlOptions, *m_pngOptions;
    QComboBox *m_sheetMode, *m_separator, *m_decimalMark;
    QCheckBox *m_bom, *m_continuous;
    QSpinBox *m_dpi;
    QLineEdit *m_file;
    WindowLanguage m_language;
};
