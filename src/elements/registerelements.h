#pragma once

// Registers the design-time report, band and element classes with the class registry
// (so component streams create them by class name) and their print-time rules with the
// fill. Call once at start (programs and tests); calling again does no harm.
void registerElementClasses();
