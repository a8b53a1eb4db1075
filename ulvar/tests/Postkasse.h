#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace ulvar_test {

// Takes the addresses the program hands the desktop to open (QDesktopServices::setUrlHandler),
// so tests see them and nothing is started.
class Postkasse : public QObject {
    Q_OBJECT
public:
    QList<QUrl> apnet;
public slots:
    void apne(const QUrl& url) { apnet.append(url); }
};

} // namespace ulvar_test
