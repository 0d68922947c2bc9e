#pragma once

// Taking apart a command's own arguments, shared by every command of tarnwick-cli.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class LinkManager;

// A command's own arguments: positional values, flags and options with a value.
struct CommandArgs {
    QStringList positional;
    QSet<QString> flags;
    QHash<QString, QString> values;
};

// Sorts the arguments into positional values, the known flags and the known options with a
// value; the usage error for an unknown option or a missing value.
std::optional<QString> SplitArgs(const QStringList& in, const QStringList& flagNames,
                                 const QStringList& valueNames, CommandArgs& out);

// Prints the usage error and gives the usage exit status.
int Usage(const QString& text);

// Parses the arguments and checks the count of positional values; the exit status of a usage
// error, or nothing when the arguments are fine.
std::optional<int> Prepare(const QStringList& in, int positionalCount, CommandArgs& args,
                           const QStringList& flags = {}, const QStringList& values = {});

// The exit status of a printer action: 0 when it succeeded, 1 when it failed.
int Result(bool ok);

// Prints one line the way every command prints its status: as the links' status, shown.
void Say(LinkManager& links, const QString& text);
