/*
 * Keeps the one dialog service that the shorthand functions call, and lets a scripted answerer
 * take its place for a scope. The slot owns the service; the real one is made on the first use
 * that finds the slot empty.
 */
#include "platform/ui/Dialogs.h"

#include "platform/ui/QtDialogService.h"

namespace platform {

namespace {

std::unique_ptr<DialogService>& Installed()
{
    static std::unique_ptr<DialogService> service;
    return service;
}

} // namespace

DialogService& DialogService::current()
{
    std::unique_ptr<DialogService>& service = Installed();
    if (!service)
        service = std::make_unique<QtDialogService>();
    return *service;
}

std::unique_ptr<DialogService> DialogService::install(std::unique_ptr<DialogService> service)
{
    // After the swap the parameter holds the former service, or null if none had been made yet.
    std::swap(Installed(), service);
    return service;
}

int MsgBox(const QString& prompt, int style, const QString& title, QWidget* owner)
{
    return DialogService::current().msgBox(owner, prompt, style, title);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* cancelled,
                 QWidget* owner)
{
    return DialogService::current().inputBox(owner, prompt, title, defaultText, cancelled);
}

QString PasswordBox(const QString& prompt, const QString& title, bool* cancelled, QWidget* owner)
{
    return DialogService::current().passwordBox(owner, prompt, title, cancelled);
}

ScopedDialogAnswerer::ScopedDialogAnswerer()
{
    auto answerer = std::make_unique<DialogAnswerer>();
    answerer_ = answerer.get();
    previous_ = DialogService::install(std::move(answerer));
}

ScopedDialogAnswerer::~ScopedDialogAnswerer()
{
    // The answerer returned here is dropped and destroyed, so pointers to it end with the scope.
    // Nested scopes must end in reverse order, or the wrong service is put back.
    DialogService::install(std::move(previous_));
}

} // namespace platform
