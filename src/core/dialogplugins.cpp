/*
 * The installed pointer is only borrowed, and it is looked up on every call, so a swap takes
 * effect immediately.
 */
#include "dialogplugins.h"
#include <utility>

namespace {
DialogPlugins *g_plugins = nullptr;

DialogPlugins &processPlugins()
{
    static DialogPlugins plugins;
    return plugins;
}
} // namespace

DialogPlugins &dialogPlugins()
{
    return g_plugins ? *g_plugins : processPlugins();
}

DialogPlugins *setDialogPlugins(DialogPlugins *plugins)
{
    return std::exchange(g_plugins, plugins);
}
