#pragma once

// Registers the report, band and printable classes with the class registry, so that
// component streams can create them by class name. Call once at start (programs and
// tests); calling again does no harm.
void registerEngineClasses();
