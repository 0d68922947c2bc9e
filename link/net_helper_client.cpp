#include "link/net_helper_client.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "core/dotted_quad.h"

namespace {

std::mutex g_pathMutex;
QString g_pathOverride;

QString ExecutableDir() {
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

// Runs the helper with exactly these arguments and an empty environment; its exit status
// decides, its standard error becomes the reason.
bool RunHelper(const std::vector<std::string>& arguments, QString* reason) {
    const std::string path = NetHelperPath().toStdString();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    char* envp[] = {nullptr};

    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        if (reason) {
            *reason = QStringLiteral("cannot start the helper");
        }
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (output.size() < 4096) {
            output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(pipeFds[0]);
    if (spawned != 0) {
        if (reason) {
            *reason = QStringLiteral("cannot start %1: %2")
                          .arg(QString::fromStdString(path),
                               QString::fromLocal8Bit(std::strerror(spawned)));
        }
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok && reason) {
        *reason = QString::fromLocal8Bit(output.c_str()).trimmed();
    }
    return ok;
}

std::string InterfaceName(int ifindex) {
    char name[IF_NAMESIZE] = {};
    return if_indextoname(static_cast<unsigned>(ifindex), name) ? std::string(name) : std::string();
}

std::string AddressArgument(std::uint32_t address) {
    return DottedQuad(address).toStdString();
}

}  // namespace

QString NetHelperPath() {
    {
        std::lock_guard<std::mutex> lock(g_pathMutex);
        if (!g_pathOverride.isEmpty()) {
            return g_pathOverride;
        }
    }
    return ExecutableDir() + QStringLiteral("/tarnwick-net-helper");
}

void SetNetHelperPath(const QString& path) {
    std::lock_guard<std::mutex> lock(g_pathMutex);
    g_pathOverride = path;
}

bool NetHelperUsable() {
    const std::string path = NetHelperPath().toStdString();
    if (::access(path.c_str(), X_OK) != 0) {
        return false;
    }
    vfs_ns_cap_data caps{};
    const ssize_t size = ::getxattr(path.c_str(), "security.capability", &caps, sizeof caps);
    if (size < static_cast<ssize_t>(XATTR_CAPS_SZ_2)) {
        return false;
    }
    const std::uint32_t magic = caps.magic_etc & VFS_CAP_REVISION_MASK;
    if (magic != VFS_CAP_REVISION_2 && magic != VFS_CAP_REVISION_3) {
        return false;
    }
    // The helper raises its capabilities itself: the effective flag is not needed.
    return (caps.data[CAP_TO_INDEX(CAP_NET_ADMIN)].permitted & CAP_TO_MASK(CAP_NET_ADMIN)) != 0;
}

bool NetHelperAdd(int ifindex, std::uint32_t printer, std::uint32_t lifetime, QString* reason) {
    return RunHelper(
        {"add", InterfaceName(ifindex), AddressArgument(printer), std::to_string(lifetime)},
        reason);
}

bool NetHelperRemove(int ifindex, std::uint32_t printer, QString* reason) {
    return RunHelper({"remove", InterfaceName(ifindex), AddressArgument(printer)}, reason);
}

bool NetHelperFlushNeighbours(int ifindex, QString* reason) {
    return RunHelper({"flush-neigh", InterfaceName(ifindex)}, reason);
}
