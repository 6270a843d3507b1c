/*
 * A scope guard that shows the busy pointer only when a GUI application exists, plus a hook that
 * keeps one guard alive while a statement runs.
 */
#include "framework/WaitCursor.h"

#include "db/Database.h"

#include <QCursor>
#include <QGuiApplication>

#include <optional>

namespace quintor {

WaitCursor::WaitCursor()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_active = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}

namespace {

std::optional<WaitCursor> &statementCursor()
{
    static std::optional<WaitCursor> cursor;
    return cursor;
}

} // namespace

void installStatementWaitCursor()
{
    setStatementActivityHook([](bool running) {
        // emplace() destroys a guard already held before building the new one, so repeated
        // "running" calls leave one override cursor, not a stack of them.
        if (running)
            statementCursor().emplace();
        else
            statementCursor().reset();
    });
}

void removeStatementWaitCursor()
{
    // The hook is cleared first so no later call sets the pointer again; then any guard still held
    // is dropped.
    setStatementActivityHook({});
    statementCursor().reset();
}

} // namespace quintor
