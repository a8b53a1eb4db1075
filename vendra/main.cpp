#include "vendra/frmVendra.h"

#include "platform/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendra"));

    vendra::frmVendra vindu;
    vindu.show();
    return app.exec();
}
