#pragma once

#include "core/colors.h"
#include "core/vcl.h"
#include "engine/qrenums.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

// The values the designer keeps in its ini file "VARAZERA.INI", one field per key.
// The initial values are those of the designer main window as built, so a missing key
// (or a missing file) leaves the designer as it is.
struct DesignerSettings {
    // [User]: what the user may do.
    struct User {
        bool allowBlockEdit = true;
        bool allowNewCalcFields = true;
        bool allowSQLEdit = true;
        bool queriesOnlyInDBSetup = false;
        bool queriesOnlyInExpert = false;
    } user;

    // [Editor]
    struct Editor {
        int gridSizeX = 4;        // at least 1: the surface divides by it
        int gridSizeY = 4;
        int keyboardMoveX = 1;
        int keyboardMoveY = 1;
        int undoLevels = 100;     // depth of the designer's undo history, 1 to kMaxUndoLevels
    } editor;
    static constexpr int kMaxUndoLevels = 1000;

    // [Display]
    struct Display {
        TColor componentFrameColor = Colors::clGray;     // Windows colour integer, red low
        Vcl::TPenStyle componentFrameStyle = Vcl::psDot;
        bool showComponentFrames = false;
        bool showBandNames = true;
        TColor bandNameFontColor = Colors::clSilver;
        bool pageRuler = true;                           // "QReport.Page.Ruler"
        QR::TQRUnit units = QR::MM;

        QColor frameColor() const { return Colors::toQColor(componentFrameColor); }
        Qt::PenStyle framePenStyle() const;
        QColor bandNameColor() const { return Colors::toQColor(bandNameFontColor); }
    } display;

    // [General]: read only; an administrator's choices.
    struct General {
        bool saveLoadPrinterSetup = false;
        bool useDataModules = false;
        QString languageFile;            // with the program folder put in front of a bare name
        bool undoEnabled = true;
        bool saveBackupFiles = true;
        bool saveImagesInReportFile = true;
        QString helpFile;                // likewise; empty when none
        QString backupFileExtension = QStringLiteral(".BAK");   // at most 4 characters
        QString reportFileExtension = QStringLiteral(".QR2");   // at most 10 characters
    } general;

    // [Printer]: read only.
    struct Printer {
        QString printerName;             // empty: the system's default printer
        bool duplex = false;
        int copies = 1;
        QR::TQRBin bin = QR::First;
        QR::TPrinterOrientation orientation = QR::poPortrait;
        QR::TQRPaperSize paperSize = QR::A4;
        // Read only for a Custom paper size, in the report's units. A width that is not a
        // number leaves both unread; a length that is not a number leaves the length.
        std::optional<double> customPaperWidth;
        std::optional<double> customPaperLength;
    } printer;

    // [History]: the most recently used report files, most recent first. Whole paths:
    // a shortened one would name another file.
    QStringList history;
    static constexpr int kHistoryEntries = 5;

    // [Window]: the main window's own place, kept between runs.
    struct Window {
        QByteArray geometry;             // QWidget::saveGeometry of the main window
        QByteArray toolBarState;         // QMainWindow::saveState: tool bars and docks
        QByteArray dataFieldWindowGeometry;
        bool statusLine = true;          // View ▸ Statusline
        bool dataFields = true;          // View ▸ Data fields
        bool inspector = true;           // View ▸ Object inspector
        bool structure = true;           // View ▸ Report structure
        QByteArray previewGeometry;      // the preview window's place and size
        // The language the user chose in the program; absent: [General] "Languagefile"
        // decides; empty: the built-in texts.
        std::optional<QString> languageFile;
    } window;

    // The language file to use: the user's choice, else the administrator's.
    QString effectiveLanguageFile() const { return window.languageFile.value_or(general.languageFile); }
};
