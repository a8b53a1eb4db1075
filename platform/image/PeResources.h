#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace platform {

// The resources of a Windows program or library (a PE file: .exe, .dll, .icl) as the suite
// shows them: its icon groups, each one icon in several sizes, and its version data (the
// fixed file version and the texts of one string table). The file is outside data: every
// offset and size is checked against the bytes before it is followed, the resource tree is
// walked to its fixed depth only, and nothing is allocated from a size that has not been
// checked first. Whatever is malformed is left out; a file that is no PE file, or whose
// resource table cannot be read, has neither icons nor version data.
class PeResources {
public:
    // The resources of the file's bytes.
    explicit PeResources(const QByteArray& bytes);

    // The number of icon groups, in the order of the resource table.
    int IconCount() const { return int(grupper_.size()); }
    // Icon group i (from 0) at storrelse × storrelse: the group's image nearest that size
    // (the larger one on a tie, then the deeper colours), scaled smoothly. A null picture when
    // i is out of range or the image cannot be decoded.
    QImage Icon(int i, int storrelse) const;

    bool HasVersion() const { return versjon_.has_value(); }
    // Major, minor, build and revision of the fixed file version.
    std::optional<std::array<quint16, 4>> FileVersion() const;
    // A text of the version data's string table ("CompanyName", "LegalCopyright",
    // "FileDescription", ...): the table of the first translation in English (United States,
    // 1033), else of the last translation listed, else of 1033 with code page 1200. Empty when
    // the table or the text is missing.
    QString VersionString(const QString& navn) const;

private:
    // Where a piece of the file lies.
    struct Bit {
        qsizetype start = 0;
        qsizetype lengde = 0;
    };
    // One image of an icon group: its size as the group gives it, its depth and its bytes.
    struct Ikonbilde {
        int storrelse = 0;
        int dybde = 0;
        Bit data;
    };
    struct Versjon {
        std::optional<std::array<quint16, 4>> fast;
        // The string tables by their name ("040904B0" upper-cased), each text by its name.
        QList<std::pair<QString, QList<std::pair<QString, QString>>>> tabeller;
        QList<std::pair<quint16, quint16>> oversettelser;
    };

    void LesRessurser();
    void LesVersjon(Bit data);

    QByteArray bytes_;
    QList<QList<Ikonbilde>> grupper_;
    std::optional<Versjon> versjon_;
};

} // namespace platform
