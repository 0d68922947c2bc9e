#pragma once

// The printer's command interpreter: bytes in (in pieces of any size, as they arrive), drawing
// operations out to a PaperSink, an event per command, and the replies to status requests.
// Every command is taken by its known length; a command that is not complete yet waits for more
// bytes, bytes it does not know are reported as hex and skipped. Memory stays bounded: a
// command may hold at most kMaxCommandBytes; a longer one is reported and its data skipped.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/bytes.h"
#include "tools/virtual-printer/paper_sink.h"
#include "tools/virtual-printer/printer_conditions.h"
#include "tools/virtual-printer/printer_event.h"
#include "tools/virtual-printer/printer_memory.h"

inline constexpr std::size_t kMaxCommandBytes = 1 << 20;

class EscPosInterpreter {
public:
    EscPosInterpreter(PaperSink& sink, PrinterMemory& memory, const PrinterConditions& conditions);

    void feed(const std::uint8_t* data, std::size_t size);
    void feed(const Bytes& bytes) { feed(bytes.data(), bytes.size()); }
    // Prints what waits in the line buffer (the stream ended without a line feed).
    void flush();

    std::vector<PrinterEvent> takeEvents();
    Bytes takeReply();

    // Bytes held back as the start of an unfinished command.
    std::size_t pendingBytes() const { return m_pending.size(); }
    // Bytes still to be skipped as the data of a command too long.
    std::size_t skippingBytes() const { return m_skip; }

    // A step of the parser: how many bytes a command took, or that it needs more.
    struct Step {
        std::size_t consumed = 0;   // 0: the command is not complete yet
        std::size_t skipAfter = 0;  // data bytes to discard after it (a command too long)
    };

private:
    struct Mode {
        PrintStyle style;
        Align align = Align::Left;
        bool chinese = true;
        int codePage = 0;
        int lineSpacing = 30;
        int leftMargin = 0;
        BarcodeRequest barcode;
        QrRequest qr;
    };

    Step parse(const std::uint8_t* p, std::size_t n);
    Step parseText(const std::uint8_t* p, std::size_t n);
    Step parseEsc(const std::uint8_t* p, std::size_t n);
    Step parseFs(const std::uint8_t* p, std::size_t n);
    Step parseGs(const std::uint8_t* p, std::size_t n);
    Step parseGsParen(const std::uint8_t* p, std::size_t n);
    Step parseQrDialect(const std::uint8_t* p, std::size_t n);
    Step parseQr(const std::uint8_t* p, std::size_t n, std::size_t length);
    Step parseBarcode(const std::uint8_t* p, std::size_t n);
    Step parseRaster(const std::uint8_t* p, std::size_t n);
    Step parseBitImage(const std::uint8_t* p, std::size_t n);
    Step parseNvDefine(const std::uint8_t* p, std::size_t n);
    Step parseNvPrint(const std::uint8_t* p, std::size_t n);
    Step parseSettings(const std::uint8_t* p, std::size_t n);
    Step parseSettingsText(const std::uint8_t* p, std::size_t n);
    Step parseDle(const std::uint8_t* p, std::size_t n);
    Step unknown(const std::uint8_t* p, std::size_t count);

    void addCell(PrintCell cell, int width, const std::uint8_t* raw, std::size_t rawSize);
    void printLine(int feedAfter);
    void reset();
    void cut(bool partial, int feedBefore);
    void event(const QString& command, const QString& meaning, const std::uint8_t* raw,
               std::size_t size);
    int cellWidth(bool fullWidth) const;

    PaperSink& m_sink;
    PrinterMemory& m_memory;
    const PrinterConditions& m_conditions;
    Mode m_mode;
    PrintLine m_line;
    int m_lineWidth = 0;
    int m_imageOnLine = 0;  // height of the bit images (ESC *) printed on the current line
    Bytes m_lineRaw;
    Bytes m_pending;
    std::size_t m_skip = 0;
    std::vector<PrinterEvent> m_events;
    Bytes m_reply;
};
