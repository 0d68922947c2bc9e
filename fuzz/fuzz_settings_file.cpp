// libFuzzer target: the settings file. Any bytes read as a settings file; writing one key then
// gives a file in which that key reads the new value and every other section and key reads as
// before, and a file that is only read is written back byte for byte.
//
// The first byte chooses what is written: bit 7 a key found in the file (the second byte picks
// which) rather than one of a few fixed names, bit 6 also through a real file, bits 0-2 the
// value. The rest is the file.
#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include <optional>
#include <utility>
#include <vector>
#include "fuzz/fuzz_check.h"

#include "core/ansi_text.h"
#include "core/ini_document.h"
#include "core/ini_file.h"

namespace {

using Name = std::pair<QString, QString>;  // section, key

enum class Kind { Utf8, Gbk, Utf16Le, Utf16Be };

// How the file's text reads, by the documented rules: a UTF-16 byte-order mark, else UTF-8 when
// valid, else GBK.
Kind KindOf(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE")) {
        return Kind::Utf16Le;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        return Kind::Utf16Be;
    }
    return IsValidUtf8(bytes) ? Kind::Utf8 : Kind::Gbk;
}

// The file's lines as text, each decoded on its own as the reader decodes them (a UTF-8 line that
// starts with a byte-order mark loses it, as the reader's line does).
QStringList Lines(const QByteArray& bytes, Kind kind) {
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    if (kind == Kind::Utf16Le || kind == Kind::Utf16Be) {
        QString text;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<uchar>(bytes[i]);
            const auto b = static_cast<uchar>(bytes[i + 1]);
            text.append(QChar(kind == Kind::Utf16Le ? char16_t(a | b << 8) : char16_t(b | a << 8)));
        }
        return text.split(kBreak);
    }
    QStringList lines;
    for (const QByteArray& raw :
         QByteArray(bytes).replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
        lines << (kind == Kind::Utf8 ? QString::fromUtf8(raw) : FromAnsi(raw));
    }
    return lines;
}

QString Trim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t')) {
        ++begin;
    }
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t')) {
        --end;
    }
    return text.mid(begin, end - begin);
}

// Every (section, key) the file appears to hold, at most 200.
std::vector<Name> NamesIn(const QStringList& lines) {
    std::vector<Name> names;
    QString section;
    for (const QString& raw : lines) {
        const QString line = Trim(raw);
        if (line.startsWith(u'[')) {
            section = Trim(line.mid(1).section(u']', 0, 0));
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && !section.isEmpty() && names.size() < 200) {
            names.emplace_back(section, Trim(line.left(equals)));
        }
    }
    return names;
}

bool SameName(const Name& a, const Name& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) == 0 &&
           QString::compare(a.second, b.second, Qt::CaseInsensitive) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::uint8_t pick = data[1];
    const QByteArray file(reinterpret_cast<const char*>(data + 2),
                          static_cast<qsizetype>(size - 2));

    const IniDocument before = IniDocument::fromBytes(file);
    FUZZ_CHECK(before.toBytes() == file);  // read and written back unchanged

    const Kind kind = KindOf(file);
    std::vector<Name> names = NamesIn(Lines(file, kind));
    static const Name kFixed[] = {
        {"NET", "IP"}, {"Printer Set", "Port Select"}, {"B", "k"}, {"新的", "键"}};
    Name target = kFixed[pick % 4];
    if ((choice & 0x80) && !names.empty()) {
        target = names[pick % names.size()];
    }
    // A name the file's encoding cannot hold cannot be found again; the program's names can.
    if (kind == Kind::Gbk && (FromAnsi(ToAnsi(target.first)) != target.first ||
                              FromAnsi(ToAnsi(target.second)) != target.second)) {
        return 0;
    }
    static const char* const kValues[] = {"x", "",       "  padded  ", "中文值",
                                          "é", "a\r\nb", "1=2",        "[S]"};
    const QString value = QString::fromUtf8(kValues[choice & 7]);

    std::vector<std::optional<QString>> old;
    for (const Name& name : names) {
        old.push_back(before.value(name.first, name.second));
    }

    IniDocument changed = before;
    FUZZ_CHECK(changed.setValue(target.first, target.second, value));
    const QByteArray written = changed.toBytes();
    const IniDocument after = IniDocument::fromBytes(written);

    QString expected = Trim(QString(value).replace(u'\r', u' ').replace(u'\n', u' '));
    if (kind == Kind::Gbk) {
        expected = FromAnsi(ToAnsi(expected));
    }
    FUZZ_CHECK(after.value(target.first, target.second) == expected);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!SameName(names[i], target)) {
            FUZZ_CHECK(after.value(names[i].first, names[i].second) == old[i]);
        }
    }
    // The same write again changes nothing.
    IniDocument again = after;
    FUZZ_CHECK(again.setValue(target.first, target.second, value));
    FUZZ_CHECK(again.toBytes() == written);

    // Bit 6: the same through a real file, as the program reads and writes Printer.ini.
    if (choice & 0x40) {
        static QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Printer.ini"));
        QFile out(path);
        FUZZ_CHECK(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(out.write(file) == file.size());
        out.close();
        IniFile ini(path);
        FUZZ_CHECK(ini.writeString(target.first, target.second, value));
        QFile in(path);
        FUZZ_CHECK(in.open(QIODevice::ReadOnly));
        FUZZ_CHECK(in.readAll() == written);
        const IniSnapshot snapshot(ini);
        FUZZ_CHECK(snapshot.readString(target.first, target.second, QStringLiteral("?"), 4096) ==
                   expected);
    }
    return 0;
}
