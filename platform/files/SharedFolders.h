#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

// The folders this machine shares with others on the network: Samba user shares and NFS
// exports. A machine with neither shares nothing.
class SharedFolders {
public:
    virtual ~SharedFolders() = default;
    // The shared folders as decoded paths (PathCodec), without a closing "/" ("/" itself stays).
    virtual QStringList folders() const = 0;

    // True when the folder is shared; a closing "/" on either side does not count.
    bool isShared(const QString& folder) const;

    static SharedFolders& current();
    // Installs another service (a fake in tests) and returns the previous one.
    static std::unique_ptr<SharedFolders> install(std::unique_ptr<SharedFolders> service);
};

// The machine's own shares, read afresh at every question, so a share made or ended
// shows at once: each definition file of the Samba usershare folder names its folder on
// its "path=" line, and each line of the NFS exports file begins with its folder.
class SystemSharedFolders : public SharedFolders {
public:
    explicit SystemSharedFolders(QString usershareFolder = QStringLiteral("/var/lib/samba/usershares"),
                                 QString exportsFile = QStringLiteral("/etc/exports"));
    QStringList folders() const override;

    // The folder of one usershare definition; empty when it names none.
    static QString UsershareFolder(const QByteArray& definition);
    // The folders an exports file names, in its order.
    static QStringList ExportedFolders(const QByteArray& exports);

private:
    QString usershareFolder_;
    QString exportsFile_;
};

// Shares a test sets.
class FakeSharedFolders : public SharedFolders {
public:
    explicit FakeSharedFolders(QStringList folders = {}) : folders_(std::move(folders)) {}
    void setFolders(QStringList folders) { folders_ = std::move(folders); }
    QStringList folders() const override { return folders_; }

private:
    QStringList folders_;
};

} // namespace platform
