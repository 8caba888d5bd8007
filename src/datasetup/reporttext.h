#pragma once

class QComboBox;
class QLineEdit;

// Texts typed here are stored in the report file as short texts of the Windows-1252
// code page. The input takes at most 255 characters and refuses, as they are typed, the
// characters that code page cannot hold, so nothing is cut or replaced when the report
// is saved.
void LimitToReportText(QLineEdit *edit);
void LimitToReportText(QComboBox *editableCombo);
