// What every test may need: readable failures, scratch files, and other programs.
#pragma once

#include <QStringList>
#include <QVariant>

#include <gmock/gmock.h>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QVariant& value, std::ostream* out);

namespace orvane::test {

/// A path in a folder that belongs to the running test and goes with it.
QString scratchPath(const QString& name);

/// Where the build put `doc`, `Kelvaro` or `Pimsel`.
QString builtProgram(const QString& name);

/// The folder that the build made of the viewer and what it carries, which an album export copies.
QString builtAlbumViewer();

/// Runs a program to its end and gives its output. Throws when it fails.
QByteArray runProgram(const QString& program, const QStringList& arguments);

MATCHER_P(HasText, part, "")
{
    return QString(arg).contains(part);
}

MATCHER_P(BeginsWith, start, "")
{
    return QString(arg).startsWith(start);
}

} // namespace orvane::test
