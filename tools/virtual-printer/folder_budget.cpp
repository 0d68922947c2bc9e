#include "tools/virtual-printer/folder_budget.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A receipt's transcript beside its picture.
QString TranscriptOf(const QString& picture) {
    return picture.chopped(4) + QStringLiteral(".txt");
}

}  // namespace

void FolderBudget::addReceipt(const QString& path) {
    const std::int64_t size = QFileInfo(path).size() + QFileInfo(TranscriptOf(path)).size();
    m_receipts.emplace_back(path, size);
    m_receiptBytes += size;
    // The newest receipt stays even when it alone is over the budget.
    while (m_receipts.size() > 1 && m_receiptBytes > m_bytes / 4 * 3) {
        QFile::remove(m_receipts.front().first);
        QFile::remove(TranscriptOf(m_receipts.front().first));
        m_receiptBytes -= m_receipts.front().second;
        m_receipts.pop_front();
    }
}
