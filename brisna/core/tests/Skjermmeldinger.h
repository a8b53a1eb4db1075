#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace brisna_test {

// While it lives, the off-screen platform's notes that it cannot raise a window, grab the
// keyboard for a popup menu or pass size bounds on are dropped; every other message goes
// through, so an unexpected warning still shows.
class Skjermmeldinger {
public:
    Skjermmeldinger() { forrige_ = qInstallMessageHandler(&Skjermmeldinger::Melding); }
    ~Skjermmeldinger() { qInstallMessageHandler(forrige_); }
    Skjermmeldinger(const Skjermmeldinger&) = delete;
    Skjermmeldinger& operator=(const Skjermmeldinger&) = delete;

private:
    static void Melding(QtMsgType type, const QMessageLogContext& sted, const QString& tekst)
    {
        if (tekst == QStringLiteral("This plugin does not support raise()") ||
            tekst == QStringLiteral("This plugin does not support grabbing the keyboard") ||
            tekst == QStringLiteral("This plugin does not support propagateSizeHints()"))
            return;
        if (forrige_ != nullptr)
            forrige_(type, sted, tekst);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, sted, tekst)));
    }

    static inline QtMessageHandler forrige_ = nullptr;
};

} // namespace brisna_test
