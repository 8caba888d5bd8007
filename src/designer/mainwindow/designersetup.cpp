/*
 * Calls the registration functions of the data, engine, element, expression and report file layers
 * one after another, in a single fixed sequence.
 */
#include "designersetup.h"

#include "data/registerdata.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"
#include "expressions/designerfunctions.h"
#include "reportfile/registerreportfile.h"

void SetUpDesignerClasses()
{
    registerDataClasses();
    registerEngineClasses();
    registerElementClasses();
    registerDesignerFunctions();
    registerReportFileClasses();
}
