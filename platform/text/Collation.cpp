#include "platform/text/Collation.h"

#include "platform/system/BackgroundWork.h"

#include <QLocale>
#include <sched.h>

namespace platform {

namespace {

QCollator MakeNorwegianOrder()
{
    QCollator order(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    order.setCaseSensitivity(Qt::CaseInsensitive);
    return order;
}

} // namespace

const QCollator& NorwegianOrder()
{
    static const QCollator order = MakeNorwegianOrder();
    return order;
}

void PrepareNorwegianOrder()
{
    static const BackgroundWork tables([] {
        const sched_param none{};
        sched_setscheduler(0, SCHED_IDLE, &none);
        // The first comparison loads the tables; the library keeps them for every collator.
        MakeNorwegianOrder().compare(QStringLiteral("a"), QStringLiteral("b"));
    });
}

} // namespace platform
