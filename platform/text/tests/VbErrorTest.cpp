/*
 * Checks which error number a system error becomes, and which text a VbError carries.
 */
#include "platform/text/VbError.h"

#include <cerrno>
#include <gtest/gtest.h>

using platform::VbError;

// Several errno values may share a number: EACCES and EROFS both give 70, ENOSPC and EFBIG both
// 61.
TEST(VbError, SystemErrorsMapToTheNumbersHandlersBranchOn)
{
    const struct {
        int errnoValue;
        int number;
    } cases[] = {{ENOENT, 53}, {ENOTDIR, 76}, {EEXIST, 58}, {EACCES, 70},    {EROFS, 70},
                 {ENOSPC, 61}, {EFBIG, 61},   {EXDEV, 74},  {ENOMEDIUM, 71}, {ENAMETOOLONG, 52}};
    for (const auto& c : cases)
        EXPECT_EQ(VbError::fromErrno(c.errnoValue).number(), c.number) << c.errnoValue;
}

TEST(VbError, CarriesTheStandardTextUnlessGivenOne)
{
    EXPECT_EQ(VbError(53).description(), "File not found");
    EXPECT_EQ(VbError(999, "Feil ved lasting av bilde /a.png").description(),
              "Feil ved lasting av bilde /a.png");
    // what() puts the number before the text.
    EXPECT_STREQ(VbError(76).what(), "76: Path not found");
}
