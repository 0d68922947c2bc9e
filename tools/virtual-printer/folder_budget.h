#pragma once

// Keeps a printer's output folder within a size: the receipts it wrote (oldest removed first)
// and its event log (one older segment kept beside the one being written). A flood of bytes
// then costs disk space up to the budget and no more.

#include <QString>
#include <cstdint>
#include <deque>

class FolderBudget {
public:
    // Receipts get three quarters of the budget, the event log the rest.
    explicit FolderBudget(std::int64_t bytes) : m_bytes(bytes) {}

    // A receipt picture just written (or found at start-up, oldest first), with its transcript.
    void addReceipt(const QString& path);
    // Whether the event log of this size should start a new segment.
    bool logSegmentFull(std::int64_t logSize) const { return logSize >= m_bytes / 8; }
    std::int64_t receiptBytes() const { return m_receiptBytes; }

private:
    std::int64_t m_bytes;
    std::deque<std::pair<QString, std::int64_t>> m_receipts;
    std::int64_t m_receiptBytes = 0;
};
