#pragma once

class LoaderInterface;
class TDBISAMQuery;
class TQRDWQuery;
class TWizQuery;

// Turns a report query from one kind into the other. The new query takes the old one's
// place entirely: its component name, database, master data source, filter, parameter
// values and field objects, the data source that shows it and every component whose
// "DataSet" property named the old one. The old query is freed. Both raise nothing; a
// query without an owner form is turned all the same.

// The typed query holds the wizard's generated SQL as its typed text.
TQRDWQuery *TurnIntoTypedQuery(const LoaderInterface &loader, TWizQuery *wizardQuery);

// The wizard query starts with no table, sort order or conditions; the typed text stays
// its SQL until the wizard builds a statement.
TWizQuery *TurnIntoWizardQuery(const LoaderInterface &loader, TDBISAMQuery *typedQuery);
