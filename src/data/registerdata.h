#pragma once

// Registers the data layer's stream classes (tables, queries, data sources, sessions,
// databases and every field class) with the class registry. Safe to call more than once.
void registerDataClasses();
