#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Copied elements. One process-wide component stream holds the last copy of any designer
// of the process; the system clipboard announces it with the plain text "{QRDComp}" and
// also carries the stream under a type of our own, so another running designer can
// paste it.
namespace ComponentClipboard {

inline constexpr char kMarker[] = "{QRDComp}";
inline constexpr char kMimeType[] = "application/x-quillon-components";

// The process-wide copy: the stream of the elements and whether it began with a band.
struct Copy
{
    QByteArray stream;
    bool startedWithBand = false;
};
const Copy &processCopy();
bool hasProcessCopy();

// Keeps the copy in the process and puts the marker (and the stream) on the system
// clipboard.
void store(const Copy &copy);

// What a paste finds on the system clipboard.
struct Content
{
    enum Kind { Nothing, Components, Text, Picture };
    Kind kind = Nothing;
    Copy copy;        // Components: the stream to read (the other designer's or ours)
    QString text;     // Text
    QImage picture;   // Picture
};
// The marker with our type takes the stream that came with it; the marker alone takes
// the process copy (Components with an empty stream when there is none).
Content read();

// Whether a paste would find anything: a process copy, text or a picture.
bool canPaste();

// For tests: forgets the process copy.
void clearProcessCopy();

} // namespace ComponentClipboard
