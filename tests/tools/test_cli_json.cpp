// --json of the commands that print status lines, run as a process against loopback printers:
// every line of standard output parses, and the object carries what the text says.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "core/program_state.h"
#include "tests/support/cli_run.h"
#include "tests/support/file_bytes.h"
#include "tests/support/printer_peer.h"
#include "tests/support/pty_pair.h"

namespace {

// Every line of out as a JSON object; a line that does not parse fails the test.
QList<QJsonObject> JsonLines(const QString& out) {
    QList<QJsonObject> objects;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_TRUE(document.isObject()) << line.toStdString();
        objects << document.object();
    }
    return objects;
}

QStringList Strings(const QJsonValue& array) {
    QStringList strings;
    for (const QJsonValue value : array.toArray()) {
        strings << value.toString();
    }
    return strings;
}

struct JsonCase {
    QStringList args;
    int exitCode;
};

// The text run and the --json run of the same command agree: exit status, the lines as
// messages, the last line as the status, the usage error on standard error.
void ExpectSameFacts(const QStringList& link, const JsonCase& c, const QString& command,
                     const QString& port, const QString& printer) {
    const std::string what = c.args.join(' ').toStdString();
    const CliRun text = RunCli(link + c.args);
    const CliRun json = RunCli(link + c.args + QStringList{"--json"});
    EXPECT_EQ(text.exitCode, c.exitCode) << what << text.err.toStdString();
    EXPECT_EQ(json.exitCode, c.exitCode) << what;
    const QList<QJsonObject> objects = JsonLines(json.out);
    ASSERT_EQ(objects.size(), 1) << what << json.out.toStdString();
    const QJsonObject& o = objects.first();
    EXPECT_EQ(o["command"].toString(), command) << what;
    EXPECT_EQ(o["port"].toString(), port) << what;
    EXPECT_EQ(o["printer"].toString(), printer) << what;
    EXPECT_EQ(o["exit"].toInt(-1), c.exitCode) << what;
    EXPECT_EQ(o["ok"].toBool(), c.exitCode == 0) << what;
    const QStringList messages = Strings(o["messages"]);
    EXPECT_EQ(messages, text.out.split('\n', Qt::SkipEmptyParts)) << what;
    EXPECT_EQ(o["status"].toString(), messages.value(messages.size() - 1)) << what;
    EXPECT_EQ(Strings(o["arguments"]), c.args.mid(1)) << what;
    EXPECT_EQ(json.err, text.err) << what;
    for (const QString& error : Strings(o["errors"])) {
        EXPECT_TRUE(json.err.contains(error)) << what;
    }
    EXPECT_EQ(!text.err.isEmpty(), !o["errors"].toArray().isEmpty()) << what;
}

TEST(CliJson, EachCommandsObjectCarriesTheFactsOfItsText) {
    QTemporaryDir files;
    const QString data = files.filePath("data.bin");
    WriteFileBytes(data, QByteArray("\x1B\x40OK\n", 5));
    const QString notAPicture = files.filePath("logo.bmp");
    WriteFileBytes(notAPicture, QByteArray("not a picture"));
    const JsonCase cases[] = {
        {{"send", "Hello"}, 0},
        {{"send", "--hex", "1B 40", "--repeat", "2"}, 0},  // two lines, the last is the status
        {{"cut"}, 0},
        {{"drawer"}, 0},
        {{"send-file", data}, 0},
        {{"buzzer", "on"}, 0},
        {{"blackmark", "on"}, 0},
        {{"dip", "p58", "E5"}, 0},
        {{"bluetooth", "--name", "Till 3"}, 0},
        {{"net-mask", "255.255.255.0"}, 0},
        {{"wifi", "Shop", "secret12", "WPA2_AES_PSK"}, 0},
        {{"set-id", "0.0.1.2"}, 0},
        {{"connect-test"}, 0},
        {{"logo-clear"}, 0},
        {{"logo-download", notAPicture}, 1},  // refused: nothing sent
        {{"qr", "https://example.com/r/1", "--level", "15"}, 0},
        {{"driver-test", "--printer", "NoSuchQueue"}, 2},  // the print service knows none
        {{"send", "--hex", "1B 4G"}, 2},                   // usage error
        {{"buzzer", "loud"}, 2},
    };
    PrinterPeer printer({kPrintPort, kConfigPort});
    const QStringList net{"--port", "net", "--ip", printer.addressText()};
    for (const JsonCase& c : cases) {
        ExpectSameFacts(QStringList{"--lang", "en"} + net, c, c.args.first(), "net",
                        printer.addressText());
    }
    // The texts in the language chosen.
    for (const JsonCase& c : {cases[0], cases[3], cases[std::size(cases) - 1]}) {
        ExpectSameFacts(QStringList{"--lang", "zh"} + net, c, c.args.first(), "net",
                        printer.addressText());
    }
}

TEST(CliJson, FailuresAndOtherLinks) {
    PrinterPeer refusing({kPrintPort, kConfigPort}, PrinterPeer::Start::Later);
    ExpectSameFacts({"--lang", "en", "--port", "net", "--ip", refusing.addressText()},
                    {{"drawer"}, 1}, "drawer", "net", refusing.addressText());
    PtyPair pty;
    ASSERT_TRUE(pty.isOpen());
    pty.startReading();
    ExpectSameFacts({"--lang", "zh", "--port", "com", "--com", pty.slavePath()}, {{"cut"}, 0},
                    "cut", "com", pty.slavePath());
}

TEST(CliJson, ABatchPrintsOneObjectPerPrinterAndASummary) {
    PrinterPeer up;
    PrinterPeer down({kPrintPort}, PrinterPeer::Start::Later);
    const QStringList args{"--lang",         "en",   "--port",           "net",   "--ip",
                           up.addressText(), "--ip", down.addressText(), "drawer"};
    const CliRun text = RunCli(args);
    const CliRun json = RunCli(args + QStringList{"--json"});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_EQ(json.exitCode, 1);
    const QStringList lines = text.out.split('\n', Qt::SkipEmptyParts);
    const QList<QJsonObject> objects = JsonLines(json.out);
    ASSERT_EQ(objects.size(), 3) << json.out.toStdString();
    ASSERT_EQ(lines.size(), 3) << text.out.toStdString();
    for (int i = 0; i < 2; ++i) {
        const QJsonObject& o = objects[i];
        const bool ok = o["ok"].toBool();
        // The text's line: "ADDRESS ok: STATUS" or "ADDRESS failed: STATUS".
        EXPECT_EQ(lines[i],
                  o["printer"].toString() + (ok ? " ok: " : " failed: ") + o["status"].toString());
        EXPECT_EQ(o["exit"].toInt(), ok ? 0 : 1);
        EXPECT_EQ(o["command"].toString(), "drawer");
    }
    EXPECT_EQ(objects[0]["printer"].toString(), up.addressText());
    EXPECT_TRUE(objects[0]["ok"].toBool());
    EXPECT_EQ(objects[1]["printer"].toString(), down.addressText());
    EXPECT_FALSE(objects[1]["ok"].toBool());
    EXPECT_EQ(lines[2], "2 printers: 1 succeeded, 1 failed");
    EXPECT_EQ(objects[2]["printers"].toInt(), 2);
    EXPECT_EQ(objects[2]["succeeded"].toInt(), 1);
    EXPECT_EQ(objects[2]["failed"].toInt(), 1);
    EXPECT_EQ(objects[2]["exit"].toInt(), 1);

    // A command with objects of its own keeps them whole, per printer.
    const CliRun status = RunCli({"--lang", "en", "--port", "net", "--ip", up.addressText(), "--ip",
                                  down.addressText(), "status", "--json"});
    const QList<QJsonObject> statusObjects = JsonLines(status.out);
    ASSERT_EQ(statusObjects.size(), 3) << status.out.toStdString();
    EXPECT_EQ(statusObjects[1]["results"][0]["port"].toString(), "net");
    EXPECT_FALSE(statusObjects[1]["results"][0]["answered"].toBool());

    // A batch refused before any printer is asked still answers in JSON.
    const CliRun refused = RunCli({"--port", "net", "--ip", up.addressText(), "--ip",
                                   down.addressText(), "set-ip", "10.0.0.9", "--json"});
    EXPECT_EQ(refused.exitCode, 2);
    const QList<QJsonObject> refusal = JsonLines(refused.out);
    ASSERT_EQ(refusal.size(), 1);
    EXPECT_EQ(refusal[0]["exit"].toInt(), 2);
    EXPECT_TRUE(refused.err.contains(refusal[0]["errors"][0].toString()));
}

// The port list's object names what the text lists, group by group and in the same order.
TEST(CliJson, PortsListTheSameDevicesAsTheText) {
    const CliRun text = RunCli({"ports"});
    const CliRun json = RunCli({"ports", "--json"});
    ASSERT_EQ(text.exitCode, 0);
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QList<QJsonObject> objects = JsonLines(json.out);
    ASSERT_EQ(objects.size(), 1) << json.out.toStdString();
    const QJsonObject& o = objects.first();
    EXPECT_EQ(o["command"].toString(), "ports");
    QStringList fromJson;
    fromJson << "Serial:";
    for (const QJsonValue port : o["serial"].toArray()) {
        const QString name = port["name"].toString();
        const QString device = port["device"].toString();
        fromJson << (name == device ? device : QStringLiteral("%1 (%2)").arg(name, device));
    }
    for (const auto& [title, key] :
         {std::pair{"Parallel:", "parallel"}, {"USB printers:", "usb"}}) {
        fromJson << (fromJson.last().endsWith(':') ? "(none)" : QString()) << title;
        fromJson << Strings(o[key]);
    }
    fromJson << (fromJson.last().endsWith(':') ? "(none)" : QString());
    fromJson.removeAll(QString());
    QStringList fromText;
    for (const QString& line : text.out.split('\n', Qt::SkipEmptyParts)) {
        fromText << line.trimmed();
    }
    EXPECT_EQ(fromJson, fromText);
}

}  // namespace
