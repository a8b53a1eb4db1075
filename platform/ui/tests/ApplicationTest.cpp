/*
 * Prepares the environment from several starting states of TZ, compares the variable afterwards,
 * and gives the process its own value back at the end.
 */
#include "platform/ui/Application.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A zone the user chose stays; only an unset TZ names the system's zone file.
TEST(Application, EnvironmentNamesTheSystemZoneOnlyWhereNoneIsChosen)
{
    // The optional keeps an unset TZ apart from an empty one, which as byte arrays compare equal.
    const std::optional<QByteArray> saved =
        qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
    const struct {
        const char* what;
        std::optional<QByteArray> before;
        QByteArray after;
    } cases[] = {
        {"unset", std::nullopt, ":/etc/localtime"},
        {"a zone", "Europe/Oslo", "Europe/Oslo"},
        {"a rule", "CET-1CEST", "CET-1CEST"},
        {"empty, which means UTC", "", ""},
    };
    for (const auto& c : cases) {
        if (c.before)
            qputenv("TZ", *c.before);
        else
            qunsetenv("TZ");
        platform::PrepareApplicationEnvironment();
        // A removed TZ would also read as empty, so its presence is checked separately.
        EXPECT_TRUE(qEnvironmentVariableIsSet("TZ")) << c.what;
        EXPECT_EQ(qgetenv("TZ"), c.after) << c.what;
    }
    if (saved)
        qputenv("TZ", *saved);
    else
        qunsetenv("TZ");
}

} // namespace
