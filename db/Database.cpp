/*
 * Opens a database file by having a separate helper process load it into a snapshot, then answers
 * statements from that copy in memory. open() checks the path, the code page setting, the header
 * and the credentials before it launches the helper, so a wrong password costs no process start.
 * query() needs a snapshot stored by open() or setSnapshot().
 */
#include "Database.h"

#include "DatabaseHeader.h"
#include "LoaderProcess.h"
#include "StatementEngine.h"

#include <QCoreApplication>
#include <QFileInfo>

Database::Database()
    : m_loaderPath(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-loader")),
      m_maxStreamBytes(LoaderProcess::defaultMaxStreamBytes)
{}

bool Database::open(const QString& path, const QString& user, const QString& password)
{
    // Dropped before any check, so a failed open leaves the database closed instead of still
    // answering from the previous file.
    m_snapshot.reset();
    const QFileInfo info(path);
    if (!info.exists()) {
        m_lastError = QStringLiteral("the database file %1 does not exist").arg(path);
        return false;
    }
    if (!info.isFile()) {
        m_lastError = QStringLiteral("%1 is not a file").arg(path);
        return false;
    }
    jetformat::CodePage codePage;
    if (!m_codePageSetting.isEmpty()) {
        const auto chosen = jetformat::CodePage::fromSetting(m_codePageSetting, &m_lastError);
        if (!chosen)
            return false;
        codePage = *chosen;
    }
    const auto header = DatabaseHeader::read(path, &m_lastError, codePage);
    if (!header)
        return false;
    if (!checkCredentials(*header, user, password, &m_lastError))
        return false;

    auto snapshot = LoaderProcess::load(m_loaderPath, info.absoluteFilePath(), codePage, m_timeLimitMs,
                                        m_maxStreamBytes, &m_lastError);
    if (!snapshot)
        return false;
    m_snapshot = std::make_shared<const Snapshot>(std::move(*snapshot));
    m_lastError.clear();
    return true;
}

RecordSet Database::query(const QString& statement)
{
    // Told first, so the observer also sees statements that fail because nothing is open.
    if (m_observer)
        m_observer(statement);
    if (!m_snapshot) {
        m_lastError = QStringLiteral("the database is not open");
        return RecordSet();
    }
    return StatementEngine::run(*m_snapshot, statement, &m_lastError);
}

void Database::setSnapshot(Snapshot snapshot)
{
    m_snapshot = std::make_shared<const Snapshot>(std::move(snapshot));
    m_lastError.clear();
}
