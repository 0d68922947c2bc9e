#include "core/written_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include "core/mapped_file.h"

namespace {

// Handed back in steps this large: few system calls, little memory held.
constexpr std::uintptr_t kStep = std::uintptr_t{4} << 20;

thread_local WrittenPagesRelease::Range* t_range = nullptr;

std::uintptr_t PageFloor(std::uintptr_t address) {
    static const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return address - address % pageSize;
}

}  // namespace

WrittenPagesRelease::WrittenPagesRelease(const MappedFile& file) : m_outer(t_range) {
    if (file.isMapped()) {
        m_range.begin = reinterpret_cast<std::uintptr_t>(file.data());
        m_range.end = m_range.begin + static_cast<std::uintptr_t>(file.size());
        m_range.droppedUpTo = m_range.begin;
    }
    t_range = &m_range;
}

WrittenPagesRelease::~WrittenPagesRelease() {
    t_range = m_outer;
}

void NoteWritten(const std::uint8_t* end) {
    WrittenPagesRelease::Range* range = t_range;
    const auto at = reinterpret_cast<std::uintptr_t>(end);
    if (!range || at <= range->begin || at > range->end) {
        return;  // no scope, a copy in memory, or bytes that are not the mapped file's
    }
    if (at < range->droppedUpTo) {
        range->droppedUpTo = range->begin;  // written again from the start: a resend
    }
    // Whole pages behind the write; the last, partial one once the write has passed the end.
    const std::uintptr_t upTo = at == range->end ? at : PageFloor(at);
    if (upTo - range->droppedUpTo < kStep && upTo != range->end) {
        return;
    }
    // The mapping is read-only and private: nothing of it was ever written, so a page dropped
    // here is read from the file again if it is touched again.
    if (upTo > range->droppedUpTo) {
        ::madvise(reinterpret_cast<void*>(range->droppedUpTo), upTo - range->droppedUpTo,
                  MADV_DONTNEED);
        range->droppedUpTo = upTo;
    }
}
