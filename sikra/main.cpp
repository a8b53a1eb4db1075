#include "sikra/modBackup.h"

#include "platform/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::PrepareApplicationEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sikra"));
    QApplication::setApplicationVersion(sikra::Versjon());
    return 0;
}
