#include "platform/system/ProgramModule.h"

#include "platform/files/Folders.h"
#include "platform/files/PathCodec.h"

#include <QFileInfo>
#include <dlfcn.h>

namespace platform {

ProgramModule::ProgramModule(const char* fileName, const char* entryName)
    : fileName_(QString::fromLatin1(fileName)), entryName_(entryName)
{
}

QString ProgramModule::path() const
{
    return pointedAt_.isEmpty() ? ProgramFolder() + u'/' + fileName_ : pointedAt_;
}

// The module is opened by the bytes of its name, as every file of the suite is: a program
// folder whose name is not UTF-8 holds its modules too.
ProgramModule::Entry ProgramModule::load()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    if (tried_)
        return entry_;
    tried_ = true;
    const QString file = path();
    void* module = ::dlopen(EncodeFileName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (module)
        entry_ = reinterpret_cast<Entry>(::dlsym(module, entryName_));
    if (!entry_) {
        const char* reason = ::dlerror();
        failure_ = QStringLiteral("Modulen %1 kan ikke lastes: %2")
                       .arg(QFileInfo(file).fileName(), DecodeFileName(QByteArray(reason ? reason : "")));
    }
    return entry_;
}

QString ProgramModule::failure() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return failure_;
}

void ProgramModule::pointAt(const QString& path)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    pointedAt_ = path;
    tried_ = false;
    entry_ = nullptr;
    failure_.clear();
}

} // namespace platform
