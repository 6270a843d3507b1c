/*
 * Holds a lock file, named after the database file plus ".lock", for as long as this object lives,
 * so a second program that opens the same embedded database is refused. tryLock() takes the lock
 * without waiting. On failure it leaves a Portuguese reason that separates a lock held by another
 * running program from a folder where the lock file cannot be created. heldByAnotherProgram()
 * reads the same difference from the lock's last error.
 */
#include "db/DatabaseLock.h"

#include <QDir>
#include <QFileInfo>

namespace quintor {

EmbeddedDatabaseLock::EmbeddedDatabaseLock(const QString &databaseFile)
    : m_databaseFile(databaseFile),
      m_path(databaseFile + QStringLiteral(".lock")),
      m_lock(std::make_unique<QLockFile>(m_path))
{
    m_lock->setStaleLockTime(0);  // held for the whole run: only a dead owner makes it stale
}

EmbeddedDatabaseLock::~EmbeddedDatabaseLock() = default;

bool EmbeddedDatabaseLock::tryLock()
{
    // Cleared first so that errorText() describes only the outcome of this call.
    m_error.clear();
    // A lock this object already holds counts as success, so repeated calls do not lock again.
    // tryLock(0) returns at once instead of waiting.
    if (m_lock->isLocked() || m_lock->tryLock(0))
        return true;
    const QString file = QDir::toNativeSeparators(m_databaseFile);
    if (m_lock->error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        QString owner;
        // When the owner's details cannot be read, the message leaves out the process part rather
        // than failing.
        if (m_lock->getLockInfo(&pid, &host, &application))
            owner = QStringLiteral(" (processo %1 em %2)").arg(pid).arg(host);
        m_error = QStringLiteral("A base de dados %1 já está aberta por outro programa Quintor%2. A base embutida "
                                 "(SQLite) é de uma estação e de um programa por vez; para várias estações, o "
                                 "escritório compartilha um servidor PostgreSQL.")
                      .arg(file, owner);
    } else {
        m_error = QStringLiteral("Não foi possível criar o arquivo de bloqueio %1 ao lado da base de dados %2: "
                                 "verifique se a pasta permite gravação.")
                      .arg(QDir::toNativeSeparators(m_path), file);
    }
    return false;
}

bool EmbeddedDatabaseLock::heldByAnotherProgram() const
{
    return !m_lock->isLocked() && m_lock->error() == QLockFile::LockFailedError;
}

bool EmbeddedDatabaseLock::isLocked() const
{
    return m_lock->isLocked();
}

} // namespace quintor
