#pragma once

// Registers the report file layer's stream classes (the typed and the wizard query) with
// the class registry. Safe to call more than once.
void registerReportFileClasses();
