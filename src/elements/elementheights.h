#pragma once

// Which design-time elements print in one pass on a band whose height they cannot change
// (engine/fill/fixedheight.h): labels without a Degree, data fields and system data, as
// the engine's do, and shapes. registerElementClasses calls this.
void registerElementHeights();
