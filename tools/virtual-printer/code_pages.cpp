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
    {0, "PC437", "CP437"},     {2, "PC850", "CP850"},     {3, "PC860", "CP860"},
    {4, "PC863", "CP863"},     {5, "PC865", "CP865"},     {16, "WPC1252", "CP1252"},
    {17, "PC866", "CP866"},    {18, "PC852", "CP852"},    {19, "PC858", "CP858"},
    {21, "PC874", "CP874"},    {45, "WPC1250", "CP1250"}, {46, "WPC1251", "CP1251"},
    {47, "WPC1253", "CP1253"}, {48, "WPC1254", "CP1254"}, {49, "WPC1255", "CP1255"},
    {50, "WPC1256", "CP1256"}, {51, "WPC1257", "CP1257"}, {52, "WPC1258", "CP1258"},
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

Table BuildTable(const char* iconvName) {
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
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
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
