#pragma once

#include <QStringList>
#include <QtGlobal>

// The warnings Qt prints while this lives, caught instead of printed, so a test can check
// that a step printed none.
class QtWarnings {
public:
    QtWarnings() : previous_(qInstallMessageHandler(&QtWarnings::Catch)) { Caught().clear(); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    QStringList caught() const { return Caught(); }

private:
    static QStringList& Caught()
    {
        static QStringList caught;
        return caught;
    }
    static void Catch(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg)
            Caught() << message;
    }

    QtMessageHandler previous_;
};
