#include "tests/support/cups_server.h"

#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <memory>

extern char** environ;

namespace {

const char* const kCupsd = "/usr/sbin/cupsd";
const char* const kServerBin = "/usr/lib/cups";
const char* const kDataDir = "/usr/share/cups";

// Writes the job's title, then its document under a temporary name that is renamed when
// complete: a .data file is always a whole job.
const char* const kCaptureBackend = R"(#!/bin/sh
# capture backend: job-id user title copies options [file]
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Capture backend"'; exit 0; fi
dir=${DEVICE_URI#capture:}
out="$dir/job-$1"
printf '%s' "$3" > "$out.title"
if [ -n "$6" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi
mv "$out.part" "$out.data"
exit 0
)";

bool WriteText(const QString& path, const QByteArray& text, QFile::Permissions permissions = {}) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        return false;
    }
    file.close();
    return permissions == QFile::Permissions() || file.setPermissions(permissions);
}

int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

bool Accepts(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return ok;
}

}  // namespace

int RunCupsTool(const QString& program, const QStringList& arguments, QString* output) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        tool.waitForFinished();
        if (output) {
            *output = program + QStringLiteral(" did not finish: ") + tool.errorString();
        }
        return -1;
    }
    if (output) {
        *output = QString::fromLocal8Bit(tool.readAll());
    }
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

ThrowAwayCupsd* ThrowAwayCupsd::shared(QString* whyNot) {
    static std::unique_ptr<ThrowAwayCupsd> instance;
    static QString failure;
    if (!instance && failure.isEmpty()) {
        std::unique_ptr<ThrowAwayCupsd> started(new ThrowAwayCupsd);
        if (started->start(&failure)) {
            instance = std::move(started);
        } else if (failure.isEmpty()) {
            failure = QStringLiteral("cupsd did not start");
        }
    }
    if (!instance && whyNot) {
        *whyNot = QStringLiteral("no throw-away print service: ") + failure;
    }
    return instance.get();
}

ThrowAwayCupsd::~ThrowAwayCupsd() {
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 100 && ::waitpid(m_pid, &status, WNOHANG) == 0; ++i) {
            ::usleep(50000);
        }
        if (::waitpid(m_pid, &status, WNOHANG) == 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
        }
    }
}

bool ThrowAwayCupsd::start(QString* whyNot) {
    if (!QFileInfo(QString::fromUtf8(kCupsd)).isExecutable()) {
        *whyNot = QStringLiteral("%1 is not installed (package cups-daemon)").arg(kCupsd);
        return false;
    }
    if (!m_dir.isValid()) {
        *whyNot = QStringLiteral("no temporary folder");
        return false;
    }
    // The backend runs as another user unless cupsd runs as root: the folders must be readable.
    ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int port = FreeLoopbackPort();
        if (port == 0 || !writeFiles(port, whyNot)) {
            return false;
        }
        const QByteArray config = QFile::encodeName(m_dir.filePath(QStringLiteral("cupsd.conf")));
        const QByteArray files =
            QFile::encodeName(m_dir.filePath(QStringLiteral("cups-files.conf")));
        const char* argv[] = {kCupsd, "-f", "-c", config.constData(), "-s", files.constData(),
                              nullptr};
        if (::posix_spawn(&m_pid, kCupsd, nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            *whyNot = QStringLiteral("%1 could not be started").arg(kCupsd);
            m_pid = -1;
            return false;
        }
        if (waitUntilListening(port, whyNot)) {
            m_server = QStringLiteral("127.0.0.1:%1").arg(port);
            qputenv("CUPS_SERVER", m_server.toUtf8());
            // The default printer is the scheduler's, not one named in the environment.
            qunsetenv("PRINTER");
            qunsetenv("LPDEST");
            return true;
        }
        m_pid = -1;
    }
    return false;
}

bool ThrowAwayCupsd::writeFiles(int port, QString* whyNot) {
    QDir dir(m_dir.path());
    for (const char* sub : {"bin/backend", "spool/temp", "log", "cache", "out"}) {
        dir.mkpath(QString::fromUtf8(sub));
    }
    // Everything the scheduler runs comes from the system, but for the capture backend.
    for (const char* sub : {"filter", "daemon", "cgi-bin", "monitor", "notifier", "driver"}) {
        QFile::link(QStringLiteral("%1/%2").arg(kServerBin, sub),
                    dir.filePath(QStringLiteral("bin/%1").arg(sub)));
    }
    // The system's network backend, for queues that print to a printer on a loopback address.
    QFile::link(QStringLiteral("%1/backend/socket").arg(kServerBin),
                dir.filePath(QStringLiteral("bin/backend/socket")));
    const QString base = m_dir.path();
    QByteArray files = QStringLiteral(
                           "ServerRoot %1\nStateDir %1\nCacheDir %1/cache\n"
                           "DataDir %2\nServerBin %1/bin\nRequestRoot %1/spool\n"
                           "TempDir %1/spool/temp\nAccessLog %1/log/access_log\n"
                           "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n")
                           .arg(base, QString::fromUtf8(kDataDir))
                           .toUtf8();
    if (::geteuid() != 0) {
        // Not root: the scheduler runs as this user.
        const passwd* user = ::getpwuid(::geteuid());
        const group* grp = ::getgrgid(::getegid());
        if (user && grp) {
            files += QByteArray("User ") + user->pw_name + "\nGroup " + grp->gr_name + "\n";
        }
    }
    const QByteArray config = QStringLiteral(
                                  "Listen 127.0.0.1:%1\n"
                                  "Browsing Off\nWebInterface No\nLogLevel info\n"
                                  "DefaultAuthType None\n"
                                  "<Location />\nOrder allow,deny\nAllow all\n"
                                  "</Location>\n"
                                  "<Policy default>\n<Limit All>\nOrder deny,allow\n"
                                  "</Limit>\n</Policy>\n")
                                  .arg(port)
                                  .toUtf8();
    // Owner only: cupsd runs a backend that only its owner may run as root.
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (!WriteText(dir.filePath(QStringLiteral("cups-files.conf")), files) ||
        !WriteText(dir.filePath(QStringLiteral("cupsd.conf")), config) ||
        !WriteText(dir.filePath(QStringLiteral("bin/backend/capture")), kCaptureBackend,
                   ownerOnly)) {
        *whyNot = QStringLiteral("cannot write the configuration in %1").arg(base);
        return false;
    }
    for (const char* sub : {"bin", "bin/backend", "out"}) {
        ::chmod(QFile::encodeName(dir.filePath(QString::fromUtf8(sub))).constData(), 0755);
    }
    return true;
}

bool ThrowAwayCupsd::waitUntilListening(int port, QString* whyNot) {
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            *whyNot = QStringLiteral("cupsd ended at once: ") + logTail();
            return false;
        }
        if (Accepts(port)) {
            return true;
        }
        QThread::msleep(50);
    }
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
    *whyNot = QStringLiteral("cupsd did not listen on port %1: ").arg(port) + logTail();
    return false;
}

QString ThrowAwayCupsd::logTail() const {
    QFile log(m_dir.filePath(QStringLiteral("log/error_log")));
    if (!log.open(QIODevice::ReadOnly)) {
        return QStringLiteral("(no log)");
    }
    const QStringList lines = QString::fromLocal8Bit(log.readAll()).split(u'\n');
    return lines.mid(qMax(0, lines.size() - 6)).join(u'\n');
}

QString ThrowAwayCupsd::captureDir(const QString& queue) const {
    return m_dir.filePath(QStringLiteral("out/") + queue);
}

bool ThrowAwayCupsd::setQueues(const QStringList& names, const QString& defaultQueue,
                               QString* error) {
    QString output;
    for (const QString& queue : std::as_const(m_queues)) {
        if (RunCupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}, &output) != 0) {
            *error = QStringLiteral("lpadmin -x %1: %2").arg(queue, output);
            return false;
        }
    }
    m_queues.clear();
    QDir(m_dir.filePath(QStringLiteral("out"))).removeRecursively();
    QDir().mkpath(m_dir.filePath(QStringLiteral("out")));
    ::chmod(QFile::encodeName(m_dir.filePath(QStringLiteral("out"))).constData(), 0755);
    for (const QString& queue : names) {
        QDir().mkpath(captureDir(queue));
        ::chmod(QFile::encodeName(captureDir(queue)).constData(), 0777);
        if (RunCupsTool(QStringLiteral("lpadmin"),
                        {QStringLiteral("-p"), queue, QStringLiteral("-v"),
                         QStringLiteral("capture:") + captureDir(queue), QStringLiteral("-E")},
                        &output) != 0) {
            *error = QStringLiteral("lpadmin -p %1: %2").arg(queue, output);
            return false;
        }
        m_queues << queue;
    }
    if (!defaultQueue.isEmpty() &&
        RunCupsTool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), defaultQueue}, &output) !=
            0) {
        *error = QStringLiteral("lpadmin -d %1: %2").arg(defaultQueue, output);
        return false;
    }
    return true;
}

bool ThrowAwayCupsd::addDriverQueue(const QString& name, const QString& deviceUri,
                                    const QString& ppd, const QStringList& options,
                                    QString* error) {
    QStringList arguments{QStringLiteral("-p"), name, QStringLiteral("-v"), deviceUri,
                          QStringLiteral("-P"), ppd,  QStringLiteral("-E")};
    for (const QString& option : options) {
        arguments << QStringLiteral("-o") << option;
    }
    QString output;
    if (RunCupsTool(QStringLiteral("lpadmin"), arguments, &output) != 0) {
        *error = QStringLiteral("lpadmin -p %1: %2").arg(name, output);
        return false;
    }
    m_queues << name;
    return true;
}

QList<ThrowAwayCupsd::Job> ThrowAwayCupsd::jobs() const {
    QList<Job> found;
    static const QRegularExpression name(QStringLiteral("^job-(\\d+)\\.data$"));
    for (const QString& queue : m_queues) {
        const QDir dir(captureDir(queue));
        for (const QString& file : dir.entryList({QStringLiteral("job-*.data")}, QDir::Files)) {
            const auto match = name.match(file);
            if (!match.hasMatch()) {
                continue;
            }
            Job job;
            job.id = match.captured(1).toInt();
            job.queue = queue;
            job.document = dir.filePath(file);
            QFile title(dir.filePath(QStringLiteral("job-%1.title").arg(job.id)));
            if (title.open(QIODevice::ReadOnly)) {
                job.title = QString::fromUtf8(title.readAll());
            }
            found << job;
        }
    }
    std::sort(found.begin(), found.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return found;
}

QList<ThrowAwayCupsd::Job> ThrowAwayCupsd::waitForJobs(int count, int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    while (jobs().size() < count && !deadline.hasExpired()) {
        QThread::msleep(50);
    }
    // A job more than expected would show up shortly after.
    QThread::msleep(500);
    return jobs();
}

QStringList ThrowAwayCupsd::serviceJobs() const {
    QString output;
    RunCupsTool(QStringLiteral("lpstat"),
                {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")}, &output);
    return output.split(u'\n', Qt::SkipEmptyParts);
}
