#pragma once

#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace testing_support {

// While this lives, the notices the off-screen platform prints when a window asks for what it
// cannot do (raise, grab the keyboard, size hints, window masks, opacity) are dropped; every
// other message goes through, so an unexpected warning still shows.
class QuietOffscreenNotices {
public:
    // A second one while the first lives keeps the first's predecessor, so a message is never
    // handed back to this same handler.
    QuietOffscreenNotices()
    {
        const QtMessageHandler before = qInstallMessageHandler(&QuietOffscreenNotices::Message);
        restore_ = before;
        if (before != &QuietOffscreenNotices::Message)
            previous_ = before;
    }
    ~QuietOffscreenNotices() { qInstallMessageHandler(restore_); }
    QuietOffscreenNotices(const QuietOffscreenNotices&) = delete;
    QuietOffscreenNotices& operator=(const QuietOffscreenNotices&) = delete;

private:
    static void Message(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (text == QStringLiteral("This plugin does not support raise()") ||
            text == QStringLiteral("This plugin does not support grabbing the keyboard") ||
            text == QStringLiteral("This plugin does not support propagateSizeHints()") ||
            text == QStringLiteral("This plugin does not support setting window masks") ||
            text == QStringLiteral("This plugin does not support setting window opacity"))
            return;
        if (previous_ != nullptr)
            previous_(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }

    QtMessageHandler restore_ = nullptr;
    static inline QtMessageHandler previous_ = nullptr;
};

} // namespace testing_support
