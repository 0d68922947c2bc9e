#pragma once

// The printer's command interpreter: bytes in (in pieces of any size, as they arrive), drawing
// operations out to a PaperSink, an event per command, and the replies to status requests.
// Commands are looked up in one table (command_table.h) that gives each its parameters' shape,
// so every command is taken by its declared length, understood or not; a command that is not
// complete yet waits for more bytes. Memory stays bounded: a command declaring more than the
// printer can hold (kMaxCommandBytes, less for NV memory) is refused at its header and its data
// skipped, by the connection that sent it only (takeSkip()).

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "core/bytes.h"
#include "tools/virtual-printer/page_buffer.h"
#include "tools/virtual-printer/paper_sink.h"
#include "tools/virtual-printer/printer_conditions.h"
#include "tools/virtual-printer/printer_event.h"
#include "tools/virtual-printer/printer_memory.h"
#include "tools/virtual-printer/two_d_codes.h"

inline constexpr std::size_t kMaxCommandBytes = 1 << 20;
// The NV memory for pictures kept across power-offs, as on a printer of this class.
inline constexpr std::size_t kNvMemoryBytes = 384 * 1024;

struct CommandRow;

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
    // The data of a refused command still to come after the bytes fed so far. The caller skips
    // it on the same connection only; another connection's bytes are never lost to it.
    std::size_t takeSkip() { return std::exchange(m_skip, 0); }
    // Off for bytes that waited in the print buffer: their real-time requests were answered
    // when they arrived.
    void answerRealTime(bool on) { m_answerRealTime = on; }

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
        int areaWidth = 0;  // GS W; 0: to the paper's edge
        bool upsideDown = false;
        std::vector<int> tabStops;  // dots from the margin, ascending
        BarcodeRequest barcode;
        QrRequest qr;
        TwoDimensionalCodes codes;
    };

    friend std::span<const CommandRow> CommandRows();
    using Handler = void (EscPosInterpreter::*)(const std::uint8_t* p, std::size_t length);

    Step parse(const std::uint8_t* p, std::size_t n);
    Step parseText(const std::uint8_t* p, std::size_t n);
    Step run(const CommandRow& row, const std::uint8_t* p, std::size_t n);
    Step unknown(const std::uint8_t* p, std::size_t count);
    QString name() const;

    // Single bytes, DLE and ESC commands (esc_commands.cpp).
    void ignore(const std::uint8_t* p, std::size_t length);
    void lineFeed(const std::uint8_t* p, std::size_t length);
    void formFeed(const std::uint8_t* p, std::size_t length);
    void tab(const std::uint8_t* p, std::size_t length);
    void impactCommand(const std::uint8_t* p, std::size_t length);
    void realTimeStatus(const std::uint8_t* p, std::size_t length);
    void realTimeRequest(const std::uint8_t* p, std::size_t length);
    void initialise(const std::uint8_t* p, std::size_t length);
    void printAndFeed(const std::uint8_t* p, std::size_t length);
    void align(const std::uint8_t* p, std::size_t length);
    void printMode(const std::uint8_t* p, std::size_t length);
    void emphasis(const std::uint8_t* p, std::size_t length);
    void underline(const std::uint8_t* p, std::size_t length);
    void font(const std::uint8_t* p, std::size_t length);
    void codePage(const std::uint8_t* p, std::size_t length);
    void lineSpacing(const std::uint8_t* p, std::size_t length);
    void drawerPulse(const std::uint8_t* p, std::size_t length);
    void configStatus(const std::uint8_t* p, std::size_t length);
    void position(const std::uint8_t* p, std::size_t length);
    void tabPositions(const std::uint8_t* p, std::size_t length);
    void accepted(const std::uint8_t* p, std::size_t length);

    // Text styles and the line's layout (layout_commands.cpp).
    void doubleStrike(const std::uint8_t* p, std::size_t length);
    void italic(const std::uint8_t* p, std::size_t length);
    void upsideDown(const std::uint8_t* p, std::size_t length);
    void rotation(const std::uint8_t* p, std::size_t length);
    void rightSpacing(const std::uint8_t* p, std::size_t length);
    void areaWidth(const std::uint8_t* p, std::size_t length);
    int lineRoom() const;

    // Page mode (page_mode_commands.cpp).
    void pageMode(const std::uint8_t* p, std::size_t length);
    void printArea(const std::uint8_t* p, std::size_t length);
    void printDirection(const std::uint8_t* p, std::size_t length);
    void verticalPosition(const std::uint8_t* p, std::size_t length);
    void printPage(const std::uint8_t* p, std::size_t length);
    void cancelPage(const std::uint8_t* p, std::size_t length);
    void statusBack(const std::uint8_t* p, std::size_t length);  // status_back_commands.cpp
    void dropLine();  // what waits on the line is dropped unprinted
    void advanceTo(int target, const std::uint8_t* raw, std::size_t size);
    void skipped(const std::uint8_t* p, std::size_t length);

    // GS commands (gs_commands.cpp).
    void cutCommand(const std::uint8_t* p, std::size_t length);
    void characterSize(const std::uint8_t* p, std::size_t length);
    void reverse(const std::uint8_t* p, std::size_t length);
    void barcodeSetting(const std::uint8_t* p, std::size_t length);
    void statusRequest(const std::uint8_t* p, std::size_t length);
    void printerInformation(const std::uint8_t* p, std::size_t length);
    void wordSetting(const std::uint8_t* p, std::size_t length);
    void lineStart(const std::uint8_t* p, std::size_t length);
    void markFeed(const std::uint8_t* p, std::size_t length);
    void barcode(const std::uint8_t* p, std::size_t length);
    void blackMark(const std::uint8_t* p, std::size_t length);
    void twoDimensionalCode(const std::uint8_t* p, std::size_t length);
    void qrShortForm(const std::uint8_t* p, std::size_t length);
    // PDF417, MaxiCode, Aztec, DataMatrix (two_d_codes_commands.cpp).
    void otherTwoDimensionalCode(const std::uint8_t* p, std::size_t length);
    void printColour(const std::uint8_t* p, std::size_t length);  // model_commands.cpp

    // FS commands and pictures (image_commands.cpp).
    void chineseMode(const std::uint8_t* p, std::size_t length);
    void chineseSetting(const std::uint8_t* p, std::size_t length);
    void nvPrint(const std::uint8_t* p, std::size_t length);
    void nvDefine(const std::uint8_t* p, std::size_t length);
    void bitImage(const std::uint8_t* p, std::size_t length);
    void raster(const std::uint8_t* p, std::size_t length);
    void defineDownloaded(const std::uint8_t* p, std::size_t length);
    void printDownloaded(const std::uint8_t* p, std::size_t length);
    void graphics(const std::uint8_t* p, std::size_t length);  // graphics_commands.cpp
    // GS ( L's graphics by key code, NV and downloaded (nv_graphics_commands.cpp); `a` the
    // parameters from m on. False for a function it does not know.
    bool keyCodeGraphics(const std::uint8_t* p, std::size_t length, const std::uint8_t* a,
                         std::size_t size);
    void defineKeyGraphics(const std::uint8_t* p, std::size_t length, const std::uint8_t* a,
                           std::size_t size, bool nv);
    void printKeyGraphics(const std::uint8_t* p, std::size_t length, const std::uint8_t* a,
                          std::size_t size, bool nv);

    // Settings frames 1F 1B 1F (settings_commands.cpp).
    Step parseSettings(const std::uint8_t* p, std::size_t n);
    Step parseSettingsText(const std::uint8_t* p, std::size_t n);

    void addCell(PrintCell cell, int width, const std::uint8_t* raw, std::size_t rawSize);
    void printLine(int feedAfter);
    void reset();
    void cut(bool partial, int feedBefore);
    void event(const QString& command, const QString& meaning, const std::uint8_t* raw,
               std::size_t size);
    int cellWidth(bool fullWidth) const;
    int lineHeight() const;

    PageBuffer m_page;  // page mode's, or straight to the paper
    PaperSink& m_sink;
    PrinterMemory& m_memory;
    const PrinterConditions& m_conditions;
    Mode m_mode;
    PrintLine m_line;
    int m_lineWidth = 0;
    int m_imageOnLine = 0;  // height of the bit images (ESC *) printed on the current line
    Bytes m_lineRaw;
    QImage m_graphics;                         // the picture GS ( L stored in the print buffer
    QImage m_downloaded;                       // GS *'s picture, until ESC @
    std::map<int, QImage> m_downloadGraphics;  // GS ( L's by key code, until power-off
    Bytes m_pending;
    std::size_t m_skip = 0;
    bool m_answerRealTime = true;
    const CommandRow* m_row = nullptr;  // the command being carried out
    std::vector<PrinterEvent> m_events;
    Bytes m_reply;
};
