#pragma once

#include <QString>

#include <functional>

class QWidget;
class TQRepDesigner;

// The data setup's table chooser, which the query dialog's "..." button and the SQL
// wizard's "Search..." button open. The data setup installs it; without one those buttons
// are disabled. True when the user chose: `databaseName` and `tableName` then hold the
// choice (they come in holding the current entries).
using QueryTableChooser =
    std::function<bool(QWidget *parent, TQRepDesigner &designer, QString &databaseName, QString &tableName)>;

void setQueryTableChooser(QueryTableChooser chooser);
const QueryTableChooser &queryTableChooser();
