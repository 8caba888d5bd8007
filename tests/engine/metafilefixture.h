#pragma once

#include <QByteArray>
#include <QtEndian>

// A small Windows metafile (placeable header, metafile header, end record): a picture Qt
// cannot read, as picture files and report streams carry them.
inline QByteArray windowsMetafile()
{
    return QByteArray::fromHex("d7cdc69a0000000000006400640060000000000031a4"   // placeable header
                               "010009000003160000000100030000000000"            // metafile header
                               "030000000000");                                  // end record
}

// The metafile as a picture's stream data: its graphic class name, then its byte count
// and bytes.
inline QByteArray metafileStreamData()
{
    const QByteArray metafile = windowsMetafile();
    QByteArray data("\x09TMetafile");
    const quint32 size = qToLittleEndian(quint32(metafile.size()));
    data.append(reinterpret_cast<const char *>(&size), 4);
    data.append(metafile);
    return data;
}
