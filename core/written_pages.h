#pragma once

// A mapped file sent whole without staying resident. The pages of a read-only file mapping are
// copies of the file: once written to the link they can be handed back to the system, and they
// are read from the file again should the same bytes be written again (a resend). Without this,
// every page already sent would stay in the process's memory until the end of the send.
//
// While a WrittenPagesRelease lives on a thread, the write loops of that thread report how far
// they have written (NoteWritten) and the pages behind are dropped, a few megabytes at a time.
// Any other write (another thread's, or bytes outside the mapping) is left alone.

#include <cstdint>

class MappedFile;

class WrittenPagesRelease {
public:
    // Does nothing when the file's bytes were read into memory rather than mapped.
    explicit WrittenPagesRelease(const MappedFile& file);
    ~WrittenPagesRelease();
    WrittenPagesRelease(const WrittenPagesRelease&) = delete;
    WrittenPagesRelease& operator=(const WrittenPagesRelease&) = delete;

    // The mapping and how far it has been handed back (kept per thread by the scope).
    struct Range {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        std::uintptr_t droppedUpTo = 0;  // the pages before this have been handed back
    };

private:
    Range m_range;
    Range* m_outer;  // the scope this one hides on its thread, shown again at its end
};

// Told by a write loop that the bytes before `end` have been written.
void NoteWritten(const std::uint8_t* end);
