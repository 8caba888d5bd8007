#pragma once

#include "engine/page/drawitem.h"

#include <QList>

// What an element prints in its place when it cannot print what it holds: a grey frame
// around the element (page points) with the message in small type, wrapped and centred.
QList<DrawItem> framedMessageItems(const QRectF &pageBox, const QString &message);
