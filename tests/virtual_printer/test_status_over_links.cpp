// tarnwick-cli status over the print port and the serial pseudo-terminal of the real virtual
// printer: every lamp against the condition that lights it, and the JSON beside the text.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/support/pty_pair.h"
#include "tests/virtual_printer/virtual_printer_run.h"

namespace {

const QStringList kLampNames{"AutoRestorableEor", "FatalError", "Busy",     "PaperNearEnd",
                             "CashIsOpen",        "FeedPaper",  "CutPaper", "ConverIsOpen",
                             "NoPaper",           "Online"};

// The ten lamp lines: green but for the drawer (red while closed), then the changes.
QString LampLines(const QMap<QString, QString>& changes) {
    QString text;
    for (const QString& name : kLampNames) {
        const QString colour =
            changes.value(name, name == "CashIsOpen" ? QStringLiteral("red") : "green");
        text += name + ' ' + colour + '\n';
    }
    return text;
}

class StatusOverLinks : public SerialPrinterRun {
protected:
    void SetUp() override {
        SerialPrinterRun::SetUp();
        m_serial = {"--port", "com", "--com", m_serialPath};
    }
    QStringList m_serial;
};

struct LampCase {
    QByteArray on;
    QByteArray off;
    QString realTime;  // DLE EOT 1-4 answers
    QMap<QString, QString> lamps;
};

TEST_F(StatusOverLinks, EveryLampFollowsItsConditionOverTheSerialLinkAndThePrintPort) {
    const LampCase cases[] = {
        {"paper-out on",
         "paper-out off",
         "0x1a 0x32 0x12 0x72",
         {{"NoPaper", "red"}, {"Online", "red"}}},
        {"near-end on", "near-end off", "0x12 0x12 0x12 0x1e", {{"PaperNearEnd", "red"}}},
        {"cover-open on",
         "cover-open off",
         "0x1a 0x16 0x12 0x12",
         {{"ConverIsOpen", "red"}, {"Online", "red"}}},
        {"drawer open", "drawer closed", "0x16 0x12 0x12 0x12", {{"CashIsOpen", "green"}}},
        {"feed on", "feed off", "0x12 0x1a 0x12 0x12", {{"FeedPaper", "red"}}},
        {"error fatal",
         "error none",
         "0x1a 0x52 0x32 0x12",
         {{"FatalError", "red"}, {"Online", "red"}}},
        {"error recoverable",
         "error none",
         "0x1a 0x52 0x52 0x12",
         {{"AutoRestorableEor", "red"}, {"Online", "red"}}},
        {"offline on", "offline off", "0x1a 0x12 0x12 0x12", {{"Online", "red"}}},
    };
    EXPECT_EQ(cli({"status"}, 0, m_serial), "real-time 0x12 0x12 0x12 0x12\n" + LampLines({}));
    for (const LampCase& c : cases) {
        condition(c.on);
        EXPECT_EQ(cli({"status"}, 0, m_serial),
                  "real-time " + c.realTime + '\n' + LampLines(c.lamps))
            << c.on.toStdString();
        // The network keeps the configuration port's lamps and adds the print port's answers.
        EXPECT_TRUE(cli({"status"}).endsWith("real-time " + c.realTime + '\n'))
            << c.on.toStdString();
        condition(c.off);
    }
}

TEST_F(StatusOverLinks, JsonCarriesTheFactsOfTheText) {
    condition("cover-open on");
    for (const QStringList& link : {m_serial, QStringList{}}) {
        const QString text = cli({"status"}, 0, link);
        const QJsonObject json =
            QJsonDocument::fromJson(cli({"status", "--json"}, 0, link).toUtf8()).object();
        EXPECT_TRUE(json["answered"].toBool());
        QStringList answers;
        for (const QJsonValue answer : json["realtime"].toArray()) {
            answers << answer.toString();
        }
        EXPECT_TRUE(text.contains("real-time " + answers.join(' ') + '\n'));
        for (const QString& name : kLampNames) {
            EXPECT_TRUE(text.contains(name + ' ' + json["lamps"][name].toString() + '\n'))
                << name.toStdString();
        }
        if (link.isEmpty()) {
            EXPECT_EQ(json["port"].toString(), "net");
            EXPECT_TRUE(text.startsWith(json["status"].toString() + '\n'));
        } else {
            EXPECT_EQ(json["port"].toString(), "com");
        }
    }
}

TEST_F(StatusOverLinks, NoAnswerIsKeptApartFromAFault) {
    PtyPair silent;
    ASSERT_TRUE(silent.isOpen());
    silent.startReading();
    const QString lamps = cli({"status"}, 1, {"--port", "com", "--com", silent.slavePath()});
    EXPECT_TRUE(lamps.startsWith("no answer\nAutoRestorableEor black\n")) << lamps.toStdString();
    EXPECT_TRUE(lamps.endsWith("NoPaper black\nOnline red\n"));
    const QString gone = cli({"status"}, 1, {"--port", "com", "--com", "/dev/tarnwick-none"});
    EXPECT_TRUE(gone.endsWith("NoPaper black\nOnline black\n")) << gone.toStdString();
}

}  // namespace
