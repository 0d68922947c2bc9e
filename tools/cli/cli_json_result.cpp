#include "cli_json_result.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstdio>

#include "cli_commands.h"
#include "cli_console.h"
#include "core/dotted_quad.h"
#include "link/link_manager.h"
#include "link/link_settings.h"

namespace {

const QStringList kOwnJson{QStringLiteral("status"), QStringLiteral("discover"),
                           QStringLiteral("doctor"), QStringLiteral("ports")};

const char* const kPortWords[] = {"lpt", "com", "usb", "net"};

QJsonValue PrinterName(const LinkSettings& settings) {
    switch (settings.portType) {
        case 0:
            return settings.lptName;
        case 1:
            return settings.comName;
        case 3:
            return DottedQuad(settings.printerAddress);
        default:
            return QJsonValue();  // USB: the first printer found
    }
}

}  // namespace

bool PrintsOwnJson(const QString& command) {
    return kOwnJson.contains(command);
}

bool TakeJsonFlag(const QString& command, QStringList& arguments) {
    if (PrintsOwnJson(command)) {
        return false;
    }
    return arguments.removeAll(QStringLiteral("--json")) > 0;
}

QJsonObject ResultObject(const QString& command, const QStringList& arguments,
                         const LinkSettings& settings, const CliRunResult& result) {
    const bool knownPort = settings.portType >= 0 && settings.portType <= 3;
    QJsonObject object{
        {"command", command},
        {"arguments", QJsonArray::fromStringList(arguments)},
        {"port",
         knownPort ? QJsonValue(QString::fromLatin1(kPortWords[settings.portType])) : QJsonValue()},
        {"printer", PrinterName(settings)},
        {"ok", result.exitCode == 0},
        {"exit", result.exitCode},
        {"status", result.lines.isEmpty() ? QJsonValue() : QJsonValue(result.lines.last())},
        {"errors", QJsonArray::fromStringList(result.usageErrors)},
    };
    if (PrintsOwnJson(command)) {
        QJsonArray results;
        for (const QString& line : result.lines) {
            results.append(QJsonDocument::fromJson(line.toUtf8()).object());
        }
        object.insert("results", results);
        object.remove("status");
    } else {
        object.insert("messages", QJsonArray::fromStringList(result.lines));
    }
    return object;
}

QJsonObject BatchSummaryObject(const QString& command, int printers, int succeeded, int exitCode) {
    return QJsonObject{
        {"command", command},     {"printers", printers},
        {"succeeded", succeeded}, {"failed", printers - succeeded},
        {"ok", exitCode == 0},    {"exit", exitCode},
    };
}

QJsonObject UsageErrorObject(const QString& command, const QString& error) {
    return QJsonObject{
        {"command", command}, {"ok", false}, {"exit", kExitUsage}, {"errors", QJsonArray{error}}};
}

int RunWithResult(const CliCommand& command, QStringList arguments, LinkManager& links,
                  const ProgramState& state) {
    const QString name = QString::fromLatin1(command.name);
    if (!TakeJsonFlag(name, arguments)) {
        return command.run(links, state, arguments);
    }
    CliRunResult result;
    {
        ConsoleCapture capture;
        result.exitCode = command.run(links, state, arguments);
        result.lines = capture.lines;
        result.usageErrors = capture.usageErrors;
    }
    for (const QString& error : result.usageErrors) {
        PrintUsageError(error);  // standard error as without --json
    }
    PrintJsonObject(ResultObject(name, arguments, links.settings(), result));
    return result.exitCode;
}

void PrintJsonObject(const QJsonObject& object) {
    std::fputs(QJsonDocument(object).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
