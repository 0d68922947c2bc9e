#pragma once

// What the helper remembers of each address it added, so that nobody keeps one past its
// 600 seconds by removing and adding it again, and only the user who added it removes it.
// One small file per adapter and address in a directory only root can enter
// (/run/tarnwick-net-helper, root:root 0700, gone at reboot as the addresses are). Times are
// seconds of the boot clock, which neither a clock change nor a suspend turns back.
//
// An address may be added again while its first 600 seconds last (for the time left); after
// them it rests for another 600 seconds before a new first addition may start.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

inline constexpr char kLeaseDirectory[] = "/run/tarnwick-net-helper";

struct LeaseRecord {
    uid_t uid = 0;
    std::int64_t firstAdded = 0;  // boot clock seconds
};

struct LeaseDecision {
    std::string refusal;         // empty: allowed
    std::uint32_t lifetime = 0;  // what the address may live now
    bool fresh = false;          // a new first addition: the record is (re)written
};

// Whether `uid` may add the address now, asking for `requested` seconds.
LeaseDecision DecideLease(const std::optional<LeaseRecord>& record, uid_t uid, std::int64_t now,
                          std::uint32_t requested);
// Whether `uid` may remove the address.
std::string RemovalRefusal(const std::optional<LeaseRecord>& record, uid_t uid, std::int64_t now);

std::int64_t BootClockSeconds();

// The record store, locked for the object's life. Every call raises the file capabilities it
// needs for the moment of the call only.
class LeaseRecords {
public:
    LeaseRecords();
    ~LeaseRecords();
    LeaseRecords(const LeaseRecords&) = delete;
    LeaseRecords& operator=(const LeaseRecords&) = delete;

    const std::string& error() const { return m_error; }  // empty when open
    // The key of an adapter's address: the network namespace, the adapter, the address.
    static std::string Key(int ifindex, std::uint32_t address);
    std::optional<LeaseRecord> read(const std::string& key) const;
    bool write(const std::string& key, const LeaseRecord& record);

private:
    int m_dir = -1;
    std::string m_error;
};
