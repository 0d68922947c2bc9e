#include "lease_record.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "capabilities.h"
#include "link/printer_path.h"

namespace {

constexpr std::int64_t kLifetime = kPrinterPathMaxLifetime;
constexpr std::int64_t kRest = kPrinterPathMaxLifetime;

}  // namespace

LeaseDecision DecideLease(const std::optional<LeaseRecord>& record, uid_t uid, std::int64_t now,
                          std::uint32_t requested) {
    LeaseDecision decision;
    if (!record || now >= record->firstAdded + kLifetime + kRest || now < record->firstAdded) {
        decision.lifetime = requested;
        decision.fresh = true;
        return decision;
    }
    if (record->uid != uid) {
        decision.refusal = "refused: another user added this address";
        return decision;
    }
    const std::int64_t left = record->firstAdded + kLifetime - now;
    if (left <= 0) {
        decision.refusal = "refused: this address had its 600 seconds; it may be added again in " +
                           std::to_string(record->firstAdded + kLifetime + kRest - now) +
                           " seconds";
        return decision;
    }
    decision.lifetime = static_cast<std::uint32_t>(std::min<std::int64_t>(requested, left));
    return decision;
}

std::string RemovalRefusal(const std::optional<LeaseRecord>& record, uid_t uid, std::int64_t now) {
    if (!record || now >= record->firstAdded + kLifetime + kRest) {
        return "refused: the helper did not add this address";
    }
    if (record->uid != uid) {
        return "refused: another user added this address";
    }
    return {};
}

std::int64_t BootClockSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec;
}

LeaseRecords::LeaseRecords() {
    const RaisedCapabilities raised({CAP_DAC_OVERRIDE, CAP_CHOWN});
    if (::mkdir(kLeaseDirectory, 0700) == 0) {
        if (::chown(kLeaseDirectory, 0, 0) != 0) {
            m_error = std::string("cannot give ") + kLeaseDirectory + " to root";
            return;
        }
    } else if (errno != EEXIST) {
        m_error = std::string("cannot make ") + kLeaseDirectory + ": " + std::strerror(errno);
        return;
    }
    m_dir = ::open(kLeaseDirectory, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (m_dir < 0 || ::fstat(m_dir, &st) != 0 || st.st_uid != 0 || (st.st_mode & 0077) != 0) {
        m_error = std::string(kLeaseDirectory) + " is not a directory only root may enter";
        return;
    }
    if (::flock(m_dir, LOCK_EX) != 0) {
        m_error = std::string("cannot lock ") + kLeaseDirectory;
    }
}

LeaseRecords::~LeaseRecords() {
    if (m_dir >= 0) {
        ::close(m_dir);
    }
}

std::string LeaseRecords::Key(int ifindex, std::uint32_t address) {
    struct stat ns {};
    ::stat("/proc/self/ns/net", &ns);
    char key[64];
    std::snprintf(key, sizeof key, "%llu-%d-%08x", static_cast<unsigned long long>(ns.st_ino),
                  ifindex, address);
    return key;
}

std::optional<LeaseRecord> LeaseRecords::read(const std::string& key) const {
    const RaisedCapabilities raised({CAP_DAC_OVERRIDE});
    const int fd = ::openat(m_dir, key.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    char text[64] = {};
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    unsigned long uid = 0;
    long long first = 0;
    if (n <= 0 || std::sscanf(text, "%lu %lld", &uid, &first) != 2) {
        return std::nullopt;
    }
    return LeaseRecord{static_cast<uid_t>(uid), first};
}

bool LeaseRecords::write(const std::string& key, const LeaseRecord& record) {
    const RaisedCapabilities raised({CAP_DAC_OVERRIDE, CAP_CHOWN});
    const std::string temporary = key + ".new";
    ::unlinkat(m_dir, temporary.c_str(), 0);
    const int fd = ::openat(m_dir, temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "%lu %lld\n", static_cast<unsigned long>(record.uid),
                      static_cast<long long>(record.firstAdded));
    const bool ok = ::fchown(fd, 0, 0) == 0 && ::write(fd, text, length) == length;
    ::close(fd);
    return ok && ::renameat(m_dir, temporary.c_str(), m_dir, key.c_str()) == 0;
}
