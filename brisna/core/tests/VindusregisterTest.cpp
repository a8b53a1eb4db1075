#include "brisna/core/Vindusregister.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

using brisna::Vindusregister;

// A window closed through its own close leaves its slot empty; a window destroyed without a
// close does too, so the register never hands out a window that is gone.
TEST(VindusregisterTest, ASlotEmptiesWhenItsWindowClosesOrIsDestroyedAndIsNeverUsedAgain)
{
    Vindusregister register_;
    QWidget a;
    QWidget b;
    auto c = std::make_unique<QWidget>();
    EXPECT_EQ(register_.Registrer(&a), 0);
    EXPECT_EQ(register_.Registrer(&b), 1);
    EXPECT_EQ(register_.Registrer(c.get()), 2);
    EXPECT_EQ(register_.Antall(), 3);

    register_.Avregistrer(&a);
    c.reset();
    EXPECT_EQ(register_.Plasser(), QList<QWidget*>({nullptr, &b, nullptr}));
    EXPECT_EQ(register_.Antall(), 1);

    QWidget d;
    EXPECT_EQ(register_.Registrer(&d), 3) << "a new window takes a new slot";
    EXPECT_EQ(register_.Vindu(1), &b);
    EXPECT_EQ(register_.Vindu(3), &d);
    for (int utenfor : {-1, 4})
        EXPECT_EQ(register_.Vindu(utenfor), nullptr) << utenfor;
    register_.Avregistrer(&a);
    EXPECT_EQ(register_.Antall(), 2) << "a window without a slot changes nothing";
}

} // namespace
