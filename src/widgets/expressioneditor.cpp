/*
 * Keeps the installed expression editor in the shared dialog plugin store, looked up by its type.
 */
#include "expressioneditor.h"

#include "core/dialogplugins.h"

void setExpressionEditor(ExpressionEditor editor)
{
    dialogPlugins().set<ExpressionEditor>(std::move(editor));
}

const ExpressionEditor &expressionEditor()
{
    return dialogPlugins().get<ExpressionEditor>();
}
