#include "netadmin/device_checks.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <optional>

#include "netadmin/diagnosis_messages.h"

using namespace diagnosis_messages;

namespace {

void Add(DiagnosisLines& lines, const Message& what, bool chinese, const QString& finding,
         const QString& fix = {}) {
    lines.push_back(DiagnosisLine{Text(what, chinese), finding, fix, !fix.isEmpty()});
}

QString GroupName(gid_t gid) {
    const group* entry = ::getgrgid(gid);
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(gid);
}

QString UserName(uid_t uid) {
    const passwd* entry = ::getpwuid(uid);
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(uid);
}

// The program's file name from its command line (comm is cut at 15 characters).
QString ProcessName(const QString& procDir, const QString& pid) {
    QFile cmdline(procDir + QLatin1Char('/') + pid + QStringLiteral("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray first = cmdline.readAll().split('\0').value(0);
        if (!first.isEmpty()) {
            return QFileInfo(QString::fromLocal8Bit(first)).fileName();
        }
    }
    QFile comm(procDir + QLatin1Char('/') + pid + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly)) {
        return QStringLiteral("?");
    }
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

}  // namespace

bool CheckDeviceNode(const QString& path, bool chinese, DiagnosisLines& lines) {
    struct stat info {};
    if (::stat(path.toLocal8Bit().constData(), &info) != 0) {
        Add(lines, kDeviceNode, chinese, Text(kMissing, chinese).arg(path),
            Text(kFixMissing, chinese));
        return false;
    }
    Add(lines, kDeviceNode, chinese, Text(kPresent, chinese).arg(path));
    return true;
}

bool CheckPermission(const QString& path, bool chinese, DiagnosisLines& lines) {
    const int fd =
        ::open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        Add(lines, kPermission, chinese, Text(kOpened, chinese).arg(path));
        return true;
    }
    const int error = errno;
    struct stat info {};
    if (error != EACCES && error != EPERM) {
        Add(lines, kPermission, chinese,
            Text(kOpenFailed, chinese).arg(path, QString::fromLocal8Bit(std::strerror(error))),
            Text(kFixSilent, chinese));
        return false;
    }
    ::stat(path.toLocal8Bit().constData(), &info);
    const QString group = GroupName(info.st_gid);
    const QString finding = Text(kDenied, chinese)
                                .arg(path, UserName(info.st_uid), group)
                                .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    // A group that may read and write is the way in; otherwise only a udev rule gives access.
    const bool groupMay =
        (info.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP) && info.st_gid != 0;
    Add(lines, kPermission, chinese, finding,
        groupMay ? Text(kFixGroup, chinese).arg(group)
                 : Text(kFixRule, chinese).arg(QLatin1String(kShippedRuleName)));
    return false;
}

namespace {

// The number of a pseudo-terminal's slave device (/dev/pts/N); empty for any other device.
std::optional<unsigned> PtyNumber(const struct stat& device) {
    constexpr unsigned kFirstPtsMajor = 136;  // Unix98 slaves: majors 136..143
    const unsigned major = ::major(device.st_rdev);
    if (!S_ISCHR(device.st_mode) || major < kFirstPtsMajor || major > kFirstPtsMajor + 7) {
        return std::nullopt;
    }
    return (major - kFirstPtsMajor) * 256 + ::minor(device.st_rdev);
}

// Whether the process has the master side of pseudo-terminal `number` open: it is the other end
// of the line (the printer a pty stands in for), not a program in the way, even when it keeps
// the slave side open as well.
bool ServesPty(const QString& procDir, const QString& pid, unsigned number) {
    const QString infoDir = procDir + QLatin1Char('/') + pid + QStringLiteral("/fdinfo");
    const QByteArray wanted = "tty-index:\t" + QByteArray::number(number);
    for (const QString& fd : QDir(infoDir).entryList(QDir::Files)) {
        QFile info(infoDir + QLatin1Char('/') + fd);
        if (info.open(QIODevice::ReadOnly) && info.readAll().split('\n').contains(wanted)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void CheckHolders(const QString& path, bool chinese, DiagnosisLines& lines,
                  const QString& procDir) {
    struct stat device {};
    if (::stat(path.toLocal8Bit().constData(), &device) != 0) {
        return;
    }
    const std::optional<unsigned> pty = PtyNumber(device);
    const QString self = QString::number(::getpid());
    bool anyone = false;
    const QStringList pids = QDir(procDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool number = false;
        pid.toInt(&number);
        if (!number || pid == self) {
            continue;
        }
        const QString fdDir = procDir + QLatin1Char('/') + pid + QStringLiteral("/fd");
        // Another user's descriptors cannot be read: that process is not seen.
        for (const QString& fd : QDir(fdDir).entryList(QDir::System | QDir::NoDotAndDotDot)) {
            struct stat target {};
            const QByteArray link = (fdDir + QLatin1Char('/') + fd).toLocal8Bit();
            if (::stat(link.constData(), &target) != 0 || target.st_ino != device.st_ino ||
                target.st_dev != device.st_dev) {
                continue;
            }
            if (pty && ServesPty(procDir, pid, *pty)) {
                break;
            }
            const QString name = ProcessName(procDir, pid);
            anyone = true;
            Add(lines, kHolders, chinese, Text(kHeldBy, chinese).arg(name, pid),
                name == QLatin1String("ModemManager") ? Text(kFixModemManager, chinese)
                                                      : Text(kFixHolder, chinese).arg(name, pid));
            break;
        }
    }
    if (!anyone) {
        Add(lines, kHolders, chinese, Text(kNobodyHolds, chinese));
    }
}

void CheckShippedRule(bool chinese, DiagnosisLines& lines, const QStringList& ruleDirs) {
    const QString name = QLatin1String(kShippedRuleName);
    for (const QString& dir : ruleDirs) {
        if (QFileInfo::exists(dir + QLatin1Char('/') + name)) {
            Add(lines, kShippedRule, chinese, Text(kRuleInstalled, chinese).arg(name));
            return;
        }
    }
    Add(lines, kShippedRule, chinese, Text(kRuleMissing, chinese).arg(name),
        Text(kFixRule, chinese).arg(name));
}

void CheckUsblp(bool chinese, DiagnosisLines& lines, const QString& driverDir) {
    // Bound interfaces appear as links named bus-port:config.interface.
    const QStringList bound = QDir(driverDir)
                                  .entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)
                                  .filter(QRegularExpression(QStringLiteral("^\\d+-[\\d.]+:")));
    if (bound.isEmpty()) {
        Add(lines, kKernelDriver, chinese, Text(kUsblpNotBound, chinese));
        return;
    }
    // Not a fault: the link takes the interface from it; the fix says what to do if it can't.
    lines.push_back(DiagnosisLine{Text(kKernelDriver, chinese),
                                  Text(kUsblpBound, chinese).arg(bound.join(QStringLiteral(", "))),
                                  Text(kFixUsblp, chinese), false});
}

void CheckCupsQueues(const QString& devicePathOrUsb, bool chinese, DiagnosisLines& lines) {
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v")});
    if (!lpstat.waitForStarted(2000)) {
        return;
    }
    if (!lpstat.waitForFinished(3000)) {
        lpstat.kill();
        lpstat.waitForFinished(1000);
        return;
    }
    // "device for NAME: URI"
    static const QRegularExpression kLine(QStringLiteral("^device for ([^:]+): (\\S+)"),
                                          QRegularExpression::MultilineOption);
    bool anyQueue = false;
    auto matches = kLine.globalMatch(QString::fromLocal8Bit(lpstat.readAllStandardOutput()));
    while (matches.hasNext()) {
        const auto match = matches.next();
        const QString queue = match.captured(1);
        const QString uri = match.captured(2);
        const bool same = devicePathOrUsb == QLatin1String("usb")
                              ? uri.startsWith(QStringLiteral("usb:"))
                              : uri.contains(devicePathOrUsb);
        if (same) {
            anyQueue = true;
            Add(lines, kCupsQueue, chinese, Text(kQueueUses, chinese).arg(queue, uri),
                Text(kFixQueue, chinese).arg(queue));
        }
    }
    if (!anyQueue) {
        Add(lines, kCupsQueue, chinese, Text(kNoQueue, chinese));
    }
}
