#include "tools/virtual-printer/code_pages.h"

#include <iconv.h>

#include <array>
#include <map>
#include <mutex>

namespace {

struct Page {
    int number;
    const char* name;
    const char* iconvName;
};

constexpr Page kPages[] = {
    {0, "PC437", "CP437"},         {1, "Katakana", nullptr},      {2, "PC850", "CP850"},
    {3, "PC860", "CP860"},         {4, "PC863", "CP863"},         {5, "PC865", "CP865"},
    {16, "WPC1252", "CP1252"},     {17, "PC866", "CP866"},        {18, "PC852", "CP852"},
    {19, "PC858", "CP858"},        {20, "Thai code 42", "CP874"}, {21, "Thai code 11", "CP874"},
    {26, "Thai code 18", "CP874"}, {45, "WPC1250", "CP1250"},     {46, "WPC1251", "CP1251"},
    {47, "WPC1253", "CP1253"},     {48, "WPC1254", "CP1254"},     {49, "WPC1255", "CP1255"},
    {50, "WPC1256", "CP1256"},     {51, "WPC1257", "CP1257"},     {52, "WPC1258", "CP1258"},
    {255, "PC437", "CP437"},
};

const Page* FindPage(int number) {
    for (const Page& page : kPages) {
        if (page.number == number) {
            return &page;
        }
    }
    return nullptr;
}

using Table = std::array<QChar, 128>;

// The printer's katakana page: block and line graphics at 80..9F, the half-width katakana of
// JIS X 0201 at A1..DF, more graphics and a few kanji at E0..FF.
Table KatakanaTable() {
    static constexpr char16_t kGraphics[] = {
        0x2581, 0x2582, 0x2583, 0x2584, 0x2585, 0x2586, 0x2587, 0x2588, 0x258F, 0x258E, 0x258D,
        0x258C, 0x258B, 0x258A, 0x2589, 0x253C, 0x2534, 0x252C, 0x2524, 0x251C, 0x2594, 0x2500,
        0x2502, 0x2595, 0x250C, 0x2510, 0x2514, 0x2518, 0x256D, 0x256E, 0x2570, 0x256F};
    static constexpr char16_t kHigh[] = {
        0x2550, 0x255E, 0x256A, 0x2561, 0x25E2, 0x25E3, 0x25E5, 0x25E4, 0x2660, 0x2665, 0x2666,
        0x2663, 0x25CF, 0x25CB, 0x2571, 0x2572, 0x2573, 0x5186, 0x5E74, 0x6708, 0x65E5, 0x6642,
        0x5206, 0x79D2, 0x3012, 0x5E02, 0x533A, 0x753A, 0x6751, 0x4EBA, 0x2593, 0x0020};
    Table table;
    for (int i = 0; i < 32; ++i) {
        table[static_cast<std::size_t>(i)] = QChar(kGraphics[i]);
        table[static_cast<std::size_t>(0x60 + i)] = QChar(kHigh[i]);
    }
    table[0x20] = QChar(0x0020);
    for (int byte = 0xA1; byte <= 0xDF; ++byte) {
        table[static_cast<std::size_t>(byte - 0x80)] =
            QChar(static_cast<char16_t>(0xFF61 + byte - 0xA1));
    }
    return table;
}

Table BuildTable(const char* iconvName) {
    if (!iconvName) {
        return KatakanaTable();
    }
    Table table;
    table.fill(QChar(0xFFFD));
    iconv_t cd = iconv_open("UTF-16LE", iconvName);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return table;
    }
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        char in = static_cast<char>(byte);
        char out[8] = {};
        char* inPtr = &in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // The pages that combine letters with marks (1255, 1258) hold a letter back until the
        // flush.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
            iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
            outLeft == sizeof out - 2) {
            table[byte - 0x80] = QChar(static_cast<char16_t>(
                static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8)));
        }
    }
    iconv_close(cd);
    return table;
}

const Table& TableFor(const Page& page) {
    static std::mutex mutex;
    static std::map<int, Table> tables;
    const std::lock_guard lock(mutex);
    auto found = tables.find(page.number);
    if (found == tables.end()) {
        found = tables.emplace(page.number, BuildTable(page.iconvName)).first;
    }
    return found->second;
}

}  // namespace

QString CodePageName(int page) {
    const Page* found = FindPage(page);
    return found ? QString::fromLatin1(found->name) : QStringLiteral("code page %1").arg(page);
}

QChar CodePageChar(int page, std::uint8_t byte) {
    if (byte < 0x80) {
        return QChar(static_cast<char16_t>(byte));
    }
    const Page* found = FindPage(page);
    return TableFor(found ? *found : kPages[0])[byte - 0x80];
}
