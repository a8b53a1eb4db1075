#pragma once

#include "platform/testing/QtPrinters.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {

// A fixture whose test runs with HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and the
// temporary folder pointed at folders of its own, created fresh for each test.
class TempHome : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString root() const { return dir_.path(); }
    QString home() const { return dir_.path() + "/home"; }
    QString configHome() const { return dir_.path() + "/config"; }
    QString dataHome() const { return dir_.path() + "/data"; }
    QString temp() const { return dir_.path() + "/tmp"; }
    // A path below the fixture's root, its folder created.
    QString path(const QString& relative) const;
    // Writes bytes to a file below the root and returns its full path.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;
    static QByteArray readFile(const QString& path);

private:
    QTemporaryDir dir_;
    QByteArray saved_[4];
};

} // namespace testing_support
