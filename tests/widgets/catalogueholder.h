#pragma once

#include "core/stringlist.h"

#include <QObject>

// A window part that carries a message catalogue, as the designer engine and the print
// window's loader do.
class CatalogueHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TStringList *RuntimeMessages READ runtimeMessages)

public:
    TStringList *runtimeMessages() { return &m_messages; }

private:
    TStringList m_messages;
};
