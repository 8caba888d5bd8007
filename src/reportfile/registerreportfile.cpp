/*
 * Hands both query classes to the shared registry, one template call per class.
 */
#include "registerreportfile.h"

#include "qrdwquery.h"
#include "wizquery.h"

#include "core/classregistry.h"

void registerReportFileClasses()
{
    ClassRegistry &r = ClassRegistry::instance();
    r.registerClass<TQRDWQuery>();
    r.registerClass<TWizQuery>();
}
