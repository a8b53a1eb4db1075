/*
 * Hands the job to the entry of the mail module; without that entry, the module's failure text
 * goes to the status and back to the caller.
 */
#include "platform/mail/MailTransfer.h"

namespace platform {

ProgramModule& MailModule()
{
    static ProgramModule module("mailmodule.so", "RunMailTransferEntry");
    return module;
}

QString RunMailTransfer(MailJob& job, const MailTransferReport& report)
{
    const auto transfer = MailModule().entry<RunMailTransferFunction>();
    if (!transfer) {
        const QString failure = MailModule().failure();
        report.status(failure);
        return failure;
    }
    return transfer(job, report);
}

} // namespace platform
