/*
 * Calls each layer's own registration in turn, from data up to the report file classes, and keeps
 * no state.
 */
#include "programclasses.h"

#include "registerreportfile.h"

#include "data/registerdata.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"
#include "expressions/designerfunctions.h"

void registerProgramClasses()
{
    registerDataClasses();
    registerEngineClasses();
    registerElementClasses();
    registerDesignerFunctions();
    registerReportFileClasses();
}
