#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Rich Text Format for the contents of rich-text elements: the subset their editor
// formats (font, size, colour, bold, italic, underline, strike-out, paragraph alignment
// and indents, bullets and simple numbering), written so that word processors open it
// and read as word processors write it.
//
// Units on the document side: font sizes in points (RTF half-points, rounded to the
// nearest half point); paragraph margins and first-line indent in Qt's layout unit,
// pixels at 96 dpi (1 px = 15 twips). See rtfunits.h for the list-item indents.
namespace Rtf {

// True when the bytes, after leading white space (and a UTF-8 byte order mark), begin
// with "{\rtf".
bool looksLikeRtf(const QByteArray &bytes);

// The document as RTF 1.x: Windows-1252 with \'hh escapes, \uN for characters beyond it,
// one \pard paragraph per block, list items in the \pntext/\pn form. Formats the document
// leaves unset (no family, no size) are written with the document's default font.
QByteArray write(const QTextDocument &doc);

// Replaces the document's content with what the bytes hold; the undo history is cleared
// and the document is left unmodified.
// - Bytes that are not RTF (see looksLikeRtf) are loaded as plain text: UTF-8 when they
//   are valid UTF-8, Windows-1252 otherwise. That is a success.
// - RTF is read best-effort: unknown control words and destinations are skipped,
//   missing closing braces at the end are forgiven, text after the outermost group is
//   ignored, numbers are clamped.
// - Groups nested deeper than kMaxGroupDepth are refused: the result is false, `error`
//   says why and at which byte, and the document keeps what was read before that point.
// - So is a text of more than kMaxParagraphs paragraphs or kMaxCharacters characters
//   (RTF or plain): laying such a text out would take minutes and gigabytes. The
//   document keeps the paragraphs and characters within the limits.
bool read(const QByteArray &bytes, QTextDocument &doc, QString *error = nullptr);

constexpr int kMaxGroupDepth = 200;
constexpr int kMaxParagraphs = 10000;
constexpr qsizetype kMaxCharacters = 1000000;

} // namespace Rtf
