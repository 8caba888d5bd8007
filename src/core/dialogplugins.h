#pragma once

#include <any>
#include <typeindex>
#include <unordered_map>

// The one registry through which windows reach the dialogs of other modules: the designer's
// dialog provider, the expression builder, the query dialogs, the table chooser. Each
// entry is keyed by the type of its hook, so a module finds its hook without knowing
// who installed it. The assembled program owns the registry in use (and so drops every
// entry when it ends); without a program, a registry of the process stands in, for
// tests of a single layer.
class DialogPlugins
{
public:
    template <typename Hook>
    void set(Hook hook)
    {
        m_hooks[std::type_index(typeid(Hook))] = std::move(hook);
    }
    // The installed hook, or an empty one.
    template <typename Hook>
    const Hook &get() const
    {
        static const Hook none{};
        const auto found = m_hooks.find(std::type_index(typeid(Hook)));
        return found == m_hooks.end() ? none : *std::any_cast<Hook>(&found->second);
    }
    // The hook to fill in place, made empty when there is none yet.
    template <typename Hook>
    Hook &edit()
    {
        std::any &slot = m_hooks[std::type_index(typeid(Hook))];
        if (!slot.has_value())
            slot = Hook{};
        return *std::any_cast<Hook>(&slot);
    }
    void clear() { m_hooks.clear(); }

private:
    std::unordered_map<std::type_index, std::any> m_hooks;
};

// The registry in use: the program's, or the process's own when no program runs.
DialogPlugins &dialogPlugins();
// Makes `plugins` the registry in use (null: the process's own); returns the previous one
// (null when that was the process's own).
DialogPlugins *setDialogPlugins(DialogPlugins *plugins);
