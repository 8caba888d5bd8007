#pragma once

#include <QObject>

// The engine's enumerations, named as stored report files name them ("rbDetail",
// "qrsRectangle"). Each is numbered from 0 in the order given here; files store the
// ordinal.
namespace QR {
Q_NAMESPACE

// Measuring units of a report's page settings and of printables' Size.
enum TQRUnit { MM, Inches, Pixels, Characters, Native };
Q_ENUM_NS(TQRUnit)

enum TQRBandType {
    rbTitle, rbPageHeader, rbDetail, rbPageFooter, rbSummary, rbGroupHeader, rbGroupFooter,
    rbSubDetail, rbColumnHeader, rbOverlay, rbChild
};
Q_ENUM_NS(TQRBandType)

// The 28 paper sizes; Custom takes Width and Length from the page settings.
enum TQRPaperSize {
    Default, Letter, LetterSmall, Tabloid, Ledger, Legal, Statement, Executive, A3, A4,
    A4Small, A5, B4, B5, Folio, Quarto, qr10X14, qr11X17, Note, Env9, Env10, Env11, Env12,
    Env14, CSheet, DSheet, ESheet, Custom
};
Q_ENUM_NS(TQRPaperSize)

enum TPrinterOrientation { poPortrait, poLandscape };
Q_ENUM_NS(TPrinterOrientation)

enum TQRBin {
    First, Upper, Lower, Middle, Manual, Envelope, EnvManual, Auto, Tractor, SmallFormat,
    LargeFormat, LargeCapacity, Cassette, Last
};
Q_ENUM_NS(TQRBin)

enum TQuickRepOption { FirstPageHeader = 1, LastPageFooter = 2, Compression = 4 };
Q_DECLARE_FLAGS(TQuickRepOptions, TQuickRepOption)
Q_FLAG_NS(TQuickRepOptions)

enum TQRSysDataType {
    qrsTime, qrsDate, qrsDateTime, qrsPageNumber, qrsReportTitle, qrsDetailCount, qrsDetailNo
};
Q_ENUM_NS(TQRSysDataType)

enum TQRShapeType {
    qrsRectangle, qrsCircle, qrsVertLine, qrsHorLine, qrsTopAndBottom, qrsRightAndLeft
};
Q_ENUM_NS(TQRShapeType)

} // namespace QR

Q_DECLARE_OPERATORS_FOR_FLAGS(QR::TQuickRepOptions)
