/*
 * Keeps one process-wide editor function in a local static, empty at first and replaced by each
 * installation.
 */
#include "expressioneditor.h"

namespace {
ExpressionEditor &installedEditor()
{
    static ExpressionEditor editor;
    return editor;
}
}

void setExpressionEditor(ExpressionEditor editor)
{
    installedEditor() = std::move(editor);
}

const ExpressionEditor &expressionEditor()
{
    return installedEditor();
}
