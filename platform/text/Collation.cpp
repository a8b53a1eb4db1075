/*
 * Builds one case-insensitive Norwegian collator at the first call and hands out a reference to
 * that same instance afterwards.
 */
#include "platform/text/Collation.h"

#include <QLocale>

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

} // namespace platform
