// SPDX-FileCopyrightText: 2026 The Platewise developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sql/Database.h"

#include "food/Schema.h"
#include "jet/format/DatabaseHeader.h"
#include "jet/format/ReadOnlyFile.h"
#include "jet/load/LoaderProcess.h"
#include "sql/StatementEngine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

namespace {
// Below this size one helper loads the file faster than several, which each start and read the catalog.
constexpr qint64 splitFileBytes = 4 * 1024 * 1024;
} // namespace

// The default helper path is built from the application's folder, so a QCoreApplication has to
// exist before a Database is constructed.
Database::Database()
    : m_loaderPath(QCoreApplication::applicationDirPath() + QStringLiteral("/platewise-loader"))
{}

// The opening thread works on this object's members, so it has to end before they are destroyed.
// Nothing is asked to stop here: a load still running is waited for, and calling stopOpening()
// first shortens that wait.
Database::~Database()
{
    settle();
}

bool Database::open(const QString& path, const QString& user, const QString& password)
{
    settle();
    const OpenRequest request{path, user, password, m_codePageSetting};
    if (m_ahead == request) {
        m_ahead.reset();
        return isOpen();
    }
    m_ahead.reset();
    // The stop flag outlives the open it was meant for; left set, it would make this open fail
    // with Stopped.
    m_loadProgress.stop = false;
    return openNow(path, user, password);
}

void Database::openAhead(const QString& path, const QString& user, const QString& password)
{
    // Replacing m_opening while its thread still runs would destroy a running QThread, which ends
    // the program.
    settle();
    m_ahead = OpenRequest{path, user, password, m_codePageSetting};
    // Cleared before the thread starts, so that a stopOpening() called right after this method
    // returns is not lost.
    m_loadProgress.stop = false;
    // The strings are captured by value because the caller's may be gone before the thread uses
    // them. The thread writes the members without a lock, which is why the other methods settle()
    // before they touch anything but the atomic progress values.
    m_opening.reset(QThread::create([this, path, user, password] { openNow(path, user, password); }));
    m_opening->start();
}

bool Database::waitForOpen(int milliseconds)
{
    // A wait that runs out leaves the thread and the request as they are, so the caller can ask
    // again; 0 milliseconds only tests.
    if (m_opening && !m_opening->wait(QDeadlineTimer(milliseconds)))
        return false;
    settle();
    return true;
}

Database::OpenProgress Database::openProgress() const
{
    // Reading takes most of an open's time; the stream is about as large as the file (70 to 100 % of it
    // for food tables), so its share is counted against the file's size.
    constexpr int readingShare = 90;
    // Loaded once, so that the stage returned is the one the percentage was worked out for, even
    // if the opening thread moves on meanwhile.
    const OpenStage stage = m_stage;
    switch (stage) {
    case OpenStage::Checking:
        return {stage, 0};
    case OpenStage::Reading: {
        // At least 1, since the size is 0 until it is known and for an empty file, and it is
        // divided by below.
        const qint64 total = qMax<qint64>(1, m_fileBytes);
        // Capped at the total because a stream may outgrow its file. With 6 MiB received of 8 MiB
        // the result is 90 * 6 / 8 = 67 percent.
        const qint64 received = qMin(m_loadProgress.received.load(), total);
        return {stage, int(readingShare * received / total)};
    }
    case OpenStage::Indexing:
        return {stage, readingShare};
    case OpenStage::Done:
        break;
    }
    return {OpenStage::Done, 100};
}

// Const, with mutable members, so that the plain getters can join the thread too. It must not run
// on the opening thread, which would then wait for itself; openNow() therefore calls useSnapshot()
// and not setSnapshot().
void Database::settle() const
{
    if (!m_opening)
        return;
    // Once the wait returns, everything the thread wrote can be read here without a lock.
    m_opening->wait();
    m_opening.reset();
    if (m_snapshot)
        m_ahead.reset();
}

bool Database::openNow(const QString& path, const QString& user, const QString& password)
{
    m_stage = OpenStage::Checking;
    m_loadProgress.received = 0;
    m_fileBytes = 0;
    // Whatever way it ends, the open is done.
    const auto done = qScopeGuard([this] { m_stage = OpenStage::Done; });
    m_snapshot.reset();
    m_findings = {};
    m_searchForms.reset();
    m_openFailure = OpenFailure::None;
    const auto fail = [this](OpenFailure failure) {
        m_openFailure = failure;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists()) {
        m_lastError = QStringLiteral("the database file %1 does not exist").arg(path);
        return fail(OpenFailure::Missing);
    }
    if (!info.isFile()) {
        m_lastError = QStringLiteral("%1 is not a file").arg(path);
        return fail(OpenFailure::NotAccess);
    }
    if (!info.isReadable()) {
        m_lastError = QStringLiteral("the database file %1 cannot be read").arg(path);
        return fail(OpenFailure::Unreadable);
    }
    jet::CodePage codePage;
    if (!m_codePageSetting.isEmpty()) {
        const auto chosen = jet::CodePage::fromSetting(m_codePageSetting, &m_lastError);
        if (!chosen)
            return fail(OpenFailure::BadSetting);
        codePage = *chosen;
    }
    // Opened once: the header is checked and every helper reads on this descriptor, so that a file put in
    // the path's place meanwhile is never read.
    jet::ReadOnlyFile::Failure openFailure = jet::ReadOnlyFile::Failure::Unreadable;
    const std::optional<jet::ReadOnlyFile> file = jet::ReadOnlyFile::open(path, &m_lastError, &openFailure);
    if (!file) {
        switch (openFailure) {
        case jet::ReadOnlyFile::Failure::Missing:
            return fail(OpenFailure::Missing);
        case jet::ReadOnlyFile::Failure::NotAFile:
            return fail(OpenFailure::NotAccess);
        case jet::ReadOnlyFile::Failure::Unreadable:
            break;
        }
        return fail(OpenFailure::Unreadable);
    }
    const auto header = jet::DatabaseHeader::read(*file, &m_lastError, codePage);
    if (!header)
        return fail(OpenFailure::NotAccess);
    if (!jet::checkCredentials(*header, user, password, &m_lastError))
        return fail(OpenFailure::BadCredentials);
    if (m_headerChecked)
        m_headerChecked();

    jet::LoaderProcess::Failure loadFailure = jet::LoaderProcess::Failure::Unreadable;
    int parts = m_loaderParts;
    if (parts <= 0)
        parts = file->size() >= splitFileBytes ? qBound(1, QThread::idealThreadCount(), 4) : 1;
    m_fileBytes = file->size();
    m_stage = OpenStage::Reading;
    auto snapshot = jet::LoaderProcess::load(m_loaderPath, file->descriptor(), codePage, m_loadLimits, parts,
                                             &m_lastError, &loadFailure, &m_loadProgress);
    if (!snapshot) {
        switch (loadFailure) {
        case jet::LoaderProcess::Failure::Stopped:
            return fail(OpenFailure::Stopped);
        case jet::LoaderProcess::Failure::HelperMissing:
            return fail(OpenFailure::Incomplete);
        case jet::LoaderProcess::Failure::TimedOut:
            return fail(OpenFailure::TimedOut);
        case jet::LoaderProcess::Failure::Stalled:
        case jet::LoaderProcess::Failure::Unreadable:
            break;
        }
        return fail(OpenFailure::Damaged);
    }
    if (m_loadProgress.stop) {
        m_lastError = QStringLiteral("loading the database was stopped");
        return fail(OpenFailure::Stopped);
    }
    m_stage = OpenStage::Indexing;
    for (const FoodTableProblem& problem : FoodTableCheck::run(*snapshot)) {
        if (problem.isValueFault())
            m_findings.untrustedValues.append(problem);
    }
    m_findings.digest = TableDigests::verify(*snapshot);
    useSnapshot(std::move(*snapshot));
    m_lastError.clear();
    return true;
}

RecordSet Database::query(const QString& statement)
{
    settle();
    // Called before the check below, so statements given to a closed database are observed as
    // well.
    if (m_observer)
        m_observer(statement);
    if (!m_snapshot) {
        m_lastError = QStringLiteral("the database is not open");
        return RecordSet();
    }
    return StatementEngine::run(*m_snapshot, statement, &m_lastError, m_searchForms.get());
}

void Database::setSnapshot(Snapshot snapshot)
{
    settle();
    m_ahead.reset();
    m_findings = {};
    useSnapshot(std::move(snapshot));
    m_lastError.clear();
}

void Database::useSnapshot(Snapshot snapshot)
{
    // A new object replaces the old one, so whoever still holds a pointer from snapshot() keeps
    // the earlier tables unchanged.
    m_snapshot = std::make_shared<const Snapshot>(std::move(snapshot));
    // Forms belong to the texts they were made from, so they are never carried over to another
    // snapshot.
    m_searchForms = std::make_shared<SearchForms>();
    if (!m_searchFormsAtOpen)
        return;
    // The name search compares the names, and the other names, of the tables the categories name.
    const auto categories = m_snapshot->table(Schema::PaiX);
    const int category = categories ? categories->columnIndex(Schema::ZhongL) : -1;
    if (category < 0)
        return;
    // A stopped open leaves the rest to each column's first search.
    for (qsizetype row = 0; row < categories->rowCount() && !m_loadProgress.stop; ++row) {
        // Each category row names a food table. A name without a table, or a table lacking one of
        // the columns, is skipped and does not fail the open.
        const auto foods = m_snapshot->table(categories->value(row, category).toText());
        const int name = foods ? foods->columnIndex(Schema::Name) : -1;
        if (name >= 0)
            m_searchForms->prepare(*foods, name);
        const int otherNames = foods ? foods->columnIndex(Schema::BieM) : -1;
        if (otherNames >= 0)
            m_searchForms->prepareOtherNames(*foods, otherNames);
    }
}
