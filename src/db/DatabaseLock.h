#pragma once
// The embedded database belongs to one running program at a time. SQLite's own locks are not
// enough: on Linux any close() of the file by the process drops all of its locks, and a
// second program could then remove the first one's write-ahead log. The program therefore
// holds a lock file of its own beside the database ("<file>.lock") for as long as it runs;
// a second program on the same file is refused with a clear message. A lock left by a program
// that crashed is taken over. Offices with several workstations share a PostgreSQL server.

#include <QLockFile>
#include <QString>

#include <memory>

namespace quintor {

class EmbeddedDatabaseLock {
public:
    // Does not lock yet.
    explicit EmbeddedDatabaseLock(const QString &databaseFile);
    ~EmbeddedDatabaseLock();

    // Takes the lock without waiting; false when another running program holds it (or the
    // folder cannot hold a lock file), with the reason in errorText().
    bool tryLock();
    bool isLocked() const;
    // After a failed tryLock(): another running program holds the lock (rather than a folder
    // that cannot hold the lock file, where opening the database fails on its own).
    bool heldByAnotherProgram() const;
    QString errorText() const { return m_error; }
    QString lockFilePath() const { return m_path; }

private:
    QString m_databaseFile;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QString m_error;
};

} // namespace quintor
