/*
 * Installs a Qt message handler that turns warnings of the shipped-picture log category into
 * failures of the running test, then passes each message on to the handler installed before, if
 * any.
 */
#include "platform/testing/PictureWarnings.h"

#include "platform/image/ShippedPicture.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <cstring>

namespace testing_support {

namespace {

QtMessageHandler& Previous()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

void Message(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The context carries its category only as a name, so the names are compared.
    if (type == QtWarningMsg && context.category != nullptr &&
        std::strcmp(context.category, platform::ShippedPictureLog().categoryName()) == 0)
        ADD_FAILURE() << text.toStdString();
    if (Previous() != nullptr)
        Previous()(type, context, text);
}

} // namespace

void FailOnPictureWarnings()
{
    Previous() = qInstallMessageHandler(&Message);
}

} // namespace testing_support
