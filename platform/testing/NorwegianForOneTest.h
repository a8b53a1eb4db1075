#pragma once

#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace testing_support {

// The programs' Norwegian, as their start gives it, while this lives: afterwards the other tests
// of the process see Qt's English texts and the locale they had before.
class NorwegianForOneTest {
public:
    NorwegianForOneTest() { platform::InstallNorwegianTranslations(); }
    ~NorwegianForOneTest()
    {
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(before_);
    }
    NorwegianForOneTest(const NorwegianForOneTest&) = delete;
    NorwegianForOneTest& operator=(const NorwegianForOneTest&) = delete;

private:
    const QLocale before_;
};

} // namespace testing_support
