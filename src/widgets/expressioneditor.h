#pragma once

#include <QString>

#include <functional>

class QWidget;
class TQRDLoader;

// The window that edits an expression. Dialogs with an expression field (elements, print
// conditions, group expressions, query placeholders) open it through this hook, so that
// they do not depend on the builder itself; the program installs the builder at start.
// With none installed, their builder buttons are disabled.
//
// The editor returns true when the user confirmed; `expression` then holds the new text.
// `report` gives the data fields and variables to offer (may be null).
using ExpressionEditor =
    std::function<bool(QWidget *parent, TQRDLoader *report, QString &expression)>;

void setExpressionEditor(ExpressionEditor editor);
// Empty until the program installs one.
const ExpressionEditor &expressionEditor();
