/*
 * Runs the loading helper as a child process and turns what it writes to standard output into a
 * Snapshot. Output is collected while the child runs, under a time limit and a size limit, and is
 * parsed only after the child has ended normally with exit code 0. A helper that hangs, crashes or
 * floods its output therefore ends in an error message and a Failure kind, not in a partial
 * snapshot.
 */
#include "LoaderProcess.h"

#include "TableStream.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

std::optional<Snapshot> LoaderProcess::load(const QString& loaderPath, const QString& path,
                                            const jetformat::CodePage& jet3CodePage, int timeLimitMs,
                                            qint64 maxStreamBytes, QString* error, Failure* failure)
{
    // Both output pointers are optional; failures that name no kind count as Unreadable.
    const auto fail = [error, failure](const QString& message,
                                       Failure kind = Failure::Unreadable) -> std::optional<Snapshot> {
        if (error)
            *error = message;
        if (failure)
            *failure = kind;
        return std::nullopt;
    };
    if (!QFileInfo(loaderPath).isExecutable())
        return fail(QStringLiteral("the loading helper %1 is missing").arg(loaderPath),
                    Failure::HelperMissing);

    QProcess process;
    process.setProgram(loaderPath);
    process.setArguments({QStringLiteral("--codepage"), QString::fromLatin1(jet3CodePage.name()), path});
    process.setStandardInputFile(QProcess::nullDevice());
    // The helper's own diagnostics (libmdb prints warnings) are not ours to show.
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(timeLimitMs))
        return fail(QStringLiteral("the loading helper did not start: %1").arg(process.errorString()),
                    Failure::HelperMissing);

    QByteArray stream;
    // Starts counting once the helper runs, so a slow start does not use up the loading time.
    const QDeadlineTimer deadline(timeLimitMs);
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished(1000);
            return fail(QStringLiteral("loading the database took longer than %1 ms").arg(timeLimitMs),
                        Failure::TimedOut);
        }
        // Waits in slices of at most 100 ms, so the limits and the process state are looked at
        // again even when no output comes. With 40 ms left it waits just 40.
        process.waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 100)));
        stream += process.readAllStandardOutput();
        if (stream.size() > maxStreamBytes) {
            process.kill();
            process.waitForFinished(1000);
            return fail(QStringLiteral("the loading helper sent more than %1 bytes").arg(maxStreamBytes));
        }
    }
    // Picks up output still buffered when the helper ended, which is why the size is checked once
    // more.
    stream += process.readAllStandardOutput();
    if (stream.size() > maxStreamBytes)
        return fail(QStringLiteral("the loading helper sent more than %1 bytes").arg(maxStreamBytes));

    // Checked before the exit code, which means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit)
        return fail(QStringLiteral("the loading helper crashed while reading the database"));
    if (process.exitCode() != 0)
        return fail(QStringLiteral("the loading helper could not read the database (exit code %1)")
                        .arg(process.exitCode()));

    QString streamError;
    auto snapshot = TableStreamReader::read(stream, &streamError);
    if (!snapshot)
        return fail(QStringLiteral("the loading helper sent a bad stream: %1").arg(streamError));
    return snapshot;
}
