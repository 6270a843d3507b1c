/*
 * Keeps one map from upper-cased name to opener behind a function-local static instance; plain
 * openers are wrapped into context openers, so open() has a single call shape.
 */
#include "framework/ScreenRegistry.h"

namespace quintor {

ScreenRegistry &ScreenRegistry::instance()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const QString &name, Opener opener)
{
    // An empty opener is stored as an empty entry: contains() then reports the name, but open()
    // returns false for it.
    if (!opener) {
        m_openers[name.toUpper()] = nullptr;
        return;
    }
    add(name, [plain = std::move(opener)](QWidget *parent, const QVariant &) { plain(parent); });
}

void ScreenRegistry::add(const QString &name, ContextOpener opener)
{
    m_openers[name.toUpper()] = std::move(opener);
}

void ScreenRegistry::remove(const QString &name)
{
    m_openers.erase(name.toUpper());
}

void ScreenRegistry::clear()
{
    m_openers.clear();
}

bool ScreenRegistry::contains(const QString &name) const
{
    return m_openers.count(name.toUpper()) > 0;
}

QStringList ScreenRegistry::names() const
{
    QStringList result;
    // std::map keeps its QString keys ordered, so the list comes out sorted.
    for (const auto &entry : m_openers)
        result << entry.first;
    return result;
}

bool ScreenRegistry::open(const QString &name, QWidget *parent, const QVariant &context) const
{
    // This is the same toUpper as in add(), so "clientes" finds an opener added as "Clientes".
    const auto it = m_openers.find(name.toUpper());
    if (it == m_openers.end() || !it->second)
        return false;
    // A copy: the opener may (re)register screens while it runs.
    const ContextOpener opener = it->second;
    opener(parent, context);
    return true;
}

bool openScreen(const QString &name, QWidget *parent, const QVariant &context)
{
    return ScreenRegistry::instance().open(name, parent, context);
}

} // namespace quintor
