#pragma once

// A throw-away CUPS scheduler for print tests: its own configuration, spool and logs in a
// temporary folder, listening on a free port of 127.0.0.1, with queues whose backend captures
// every job (its title and document) into files. libcups keeps the first server a process talks
// to, so there is one per test process: the first test that asks starts it and points
// CUPS_SERVER at it; it stops when the process ends. Tests change its queues between them.
//
//     QString whyNot;
//     ThrowAwayCupsd* cupsd = ThrowAwayCupsd::shared(&whyNot);
//     if (!cupsd) GTEST_SKIP() << whyNot.toStdString();
//     cupsd->setQueues({"POS-80", "Other"}, "POS-80");
//     ...print...
//     const auto jobs = cupsd->waitForJobs(1);

#include <sys/types.h>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ThrowAwayCupsd {
public:
    struct Job {
        int id = 0;
        QString queue;
        QString title;
        QString document;  // path of the captured document
    };

    // The process's scheduler, started on first use; nullptr (with the reason) when it cannot
    // be started here (no cupsd, no permission, ...).
    static ThrowAwayCupsd* shared(QString* whyNot);

    ~ThrowAwayCupsd();
    ThrowAwayCupsd(const ThrowAwayCupsd&) = delete;
    ThrowAwayCupsd& operator=(const ThrowAwayCupsd&) = delete;

    // Replaces every queue by capture queues of these names, makes `defaultQueue` the default
    // one (empty: no default) and forgets the jobs captured so far. The reason on failure.
    bool setQueues(const QStringList& names, const QString& defaultQueue, QString* error);

    // Adds a queue on a driver's PPD that prints to `deviceUri` (e.g. socket://127.0.0.5:9100),
    // with these default options ("name=value"); the next setQueues removes it. The reason on
    // failure.
    bool addDriverQueue(const QString& name, const QString& deviceUri, const QString& ppd,
                        const QStringList& options, QString* error);

    // The jobs captured so far, oldest first, waiting up to timeoutMs for at least `count` (and
    // a little longer for any more that are on their way).
    QList<Job> waitForJobs(int count, int timeoutMs = 30000) const;
    QList<Job> jobs() const;
    // Every job the scheduler knows of (queued, printing or done), one lpstat line each.
    QStringList serviceJobs() const;

    // "127.0.0.1:PORT".
    QString server() const { return m_server; }

private:
    ThrowAwayCupsd() = default;
    bool start(QString* whyNot);
    bool writeFiles(int port, QString* whyNot);
    bool waitUntilListening(int port, QString* whyNot);
    QString logTail() const;
    QString captureDir(const QString& queue) const;

    QTemporaryDir m_dir;
    QString m_server;
    pid_t m_pid = -1;
    QStringList m_queues;
};

// Runs an administration tool (lpadmin, lpstat, ...) against the current CUPS_SERVER; its exit
// status (-1 when it did not run) and its output on error.
int RunCupsTool(const QString& program, const QStringList& arguments, QString* output = nullptr);
