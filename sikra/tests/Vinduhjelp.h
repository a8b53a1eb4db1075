#pragma once

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace sikra_test {

// A control of a window by its name; fails the test when it is missing.
template <typename T> T* Finn(const QObject& vindu, const QString& navn)
{
    T* kontroll = vindu.findChild<T*>(navn);
    EXPECT_NE(kontroll, nullptr) << navn.toStdString();
    return kontroll;
}

// A left click as the user gives it, in the control's left part where a box's mark and
// caption begin.
inline void Klikk(QWidget* kontroll)
{
    QTest::mouseClick(kontroll, Qt::LeftButton, {}, QPoint(6, kontroll->height() / 2));
}

// Shows a window and waits until it can take input.
inline void Vis(QWidget& vindu)
{
    vindu.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&vindu));
}

} // namespace sikra_test
