#pragma once

#include "platform/files/NativeFiles.h"
#include "platform/files/PathCodec.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTest>

namespace testing_support {

// A stand-in for the desktop's terminal: a script that writes the folder it started in and then
// each of its arguments, a line each, to its report. While it lives the search path holds only
// the script's folder, and $TERMINAL names the script or nothing, as the kind says.
class TerminalStandIn {
public:
    enum class Kind {
        OnSearchPath,   // found as x-terminal-emulator
        ChosenTerminal, // named by $TERMINAL
        None,           // neither: there is no terminal
    };

    TerminalStandIn(const QString& folder, Kind kind)
        : report_(folder + QStringLiteral("/rapport")), savedPath_(qgetenv("PATH")),
          savedTerminal_(qgetenv("TERMINAL")), hadTerminal_(qEnvironmentVariableIsSet("TERMINAL"))
    {
        const QString bin = folder + QStringLiteral("/bin");
        platform::MakeFolderPath(bin);
        program_ = bin + (kind == Kind::ChosenTerminal ? QStringLiteral("/minterm")
                                                       : QStringLiteral("/x-terminal-emulator"));
        const QByteArray report = platform::EncodeFileName(report_);
        if (kind != Kind::None) {
            platform::WriteFileAtomically(
                program_, "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; "
                          "done; } > '" +
                              report + ".tmp' && /bin/mv '" + report + ".tmp' '" + report + "'\n");
            QFile::setPermissions(program_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", platform::EncodeFileName(bin));
        if (kind == Kind::ChosenTerminal)
            qputenv("TERMINAL", platform::EncodeFileName(program_));
        else
            qunsetenv("TERMINAL");
    }
    ~TerminalStandIn()
    {
        qputenv("PATH", savedPath_);
        if (hadTerminal_)
            qputenv("TERMINAL", savedTerminal_);
        else
            qunsetenv("TERMINAL");
    }
    TerminalStandIn(const TerminalStandIn&) = delete;
    TerminalStandIn& operator=(const TerminalStandIn&) = delete;

    QString program() const { return program_; }

    // The report's lines (the folder, then the arguments) once the script has run; empty when
    // it has not run within the time.
    QList<QByteArray> report(int timeoutMs = 10000) const
    {
        if (!QTest::qWaitFor([&] { return platform::PathExists(report_); }, timeoutMs))
            return {};
        QByteArray text = platform::ReadWholeFile(report_);
        text.chop(1);
        return text.split('\n');
    }

private:
    QString report_;
    QString program_;
    QByteArray savedPath_;
    QByteArray savedTerminal_;
    bool hadTerminal_;
};

} // namespace testing_support
