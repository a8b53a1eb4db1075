#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace testing_support {

// While this lives, the notices the off-screen platform prints when a window asks for what it
// cannot do (raise, grab the keyboard, size hints) are dropped; every other message goes
// through, so an unexpected warning still shows.
class QuietOffscreenNotices {
public:
    QuietOffscreenNotices() : previous_(qInstallMessageHandler(&QuietOffscreenNotices::Message)) {}
    ~QuietOffscreenNotices() { qInstallMessageHandler(previous_); }
    QuietOffscreenNotices(const QuietOffscreenNotices&) = delete;
    QuietOffscreenNotices& operator=(const QuietOffscreenNotices&) = delete;

private:
    static void Message(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (text == QStringLiteral("This plugin does not support raise()") ||
            text == QStringLiteral("This plugin does not support grabbing the keyboard") ||
            text == QStringLiteral("This plugin does not support propagateSizeHints()"))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }

    QtMessageHandler previous_;
};

} // namespace testing_support
