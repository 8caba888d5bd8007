#pragma once

// The chart element's printing, registered as its renderer (registerElementClasses calls
// this); the design surface draws it through the same renderer with made-up figures.
void registerChartRenderer();
