#pragma once

// --json for the commands that print status lines: the whole result of a run as one JSON object
// on one line, so that scripts read facts instead of scraping texts. The shape:
//   {"command": NAME, "arguments": [...], "port": "lpt|com|usb|net", "printer": PORT NAME or
//    ADDRESS, "ok": BOOL, "exit": 0|1|2, "status": LAST LINE, "messages": [LINES...],
//    "errors": [USAGE ERRORS...]}
// The texts are those the text output prints, in the language chosen. status, discover and
// doctor print objects of their own; in a batch their objects are kept whole under "results".

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <cstdint>

class LinkManager;
struct CliCommand;
struct LinkSettings;
struct ProgramState;

// Whether --json is among the arguments of a command that has no JSON output of its own; if so
// it is taken out of them.
bool TakeJsonFlag(const QString& command, QStringList& arguments);

// Whether the command prints JSON objects of its own when given --json.
bool PrintsOwnJson(const QString& command);

struct CliRunResult {
    int exitCode = 0;
    QStringList lines;        // the status lines, as the text output prints them
    QStringList usageErrors;  // as standard error shows them
};

// The object of one run against the printer the settings name (printerIp for the network).
QJsonObject ResultObject(const QString& command, const QStringList& arguments,
                         const LinkSettings& settings, const CliRunResult& result);

// The last object of a batch: how many printers, how many succeeded.
QJsonObject BatchSummaryObject(const QString& command, int printers, int succeeded, int exitCode);

// A usage error that stopped the run before any printer was asked.
QJsonObject UsageErrorObject(const QString& command, const QString& error);

// Runs the command against links; with --json among its arguments (for a command without JSON
// of its own) the lines are kept and printed as one result object instead.
int RunWithResult(const CliCommand& command, QStringList arguments, LinkManager& links,
                  const ProgramState& state);

// The object as one line of standard output.
void PrintJsonObject(const QJsonObject& object);
