/*
 * Numbers widgets and finds them again through one table that both functions share.
 */
#include "platform/media/MciWindows.h"

#include <QHash>
#include <QPointer>

namespace platform {

namespace {

struct Registry {
    QHash<quint32, QPointer<QWidget>> windows;
    quint32 last = 0;
};

Registry& Windows()
{
    static Registry registry;
    return registry;
}

} // namespace

quint32 MciWindowHandle(QWidget* window)
{
    if (!window)
        return 0;
    Registry& registry = Windows();
    for (auto it = registry.windows.cbegin(); it != registry.windows.cend(); ++it) {
        if (it.value() == window)
            return it.key();
    }
    // Entries of destroyed widgets are dropped here, but the count runs on, so the new widget does
    // not take over a freed number.
    registry.windows.removeIf([](const auto& entry) { return entry.value().isNull(); });
    registry.windows.insert(++registry.last, window);
    return registry.last;
}

QWidget* MciWindowOf(qint64 handle)
{
    // Checked before the cast, which would turn 0x100000001 into 1.
    if (handle <= 0 || handle > 0xFFFFFFFFLL)
        return nullptr;
    return Windows().windows.value(quint32(handle)).data();
}

} // namespace platform
