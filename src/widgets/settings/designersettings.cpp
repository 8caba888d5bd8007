/*
 * Maps the stored component frame style to a Qt pen style.
 */
#include "designersettings.h"

#include "core/pen.h"

Qt::PenStyle DesignerSettings::Display::framePenStyle() const
{
    return toQtPenStyle(componentFrameStyle);
}
