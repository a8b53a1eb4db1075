#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <optional>

// The thumbnail cache that Brisna's overview and Scan fill and the main window cleans: one JPEG
// per image below the cache root, named after the image's full path, fitted into 300 × 300.
namespace common {

namespace Minibildebuffer {

// The largest side of a cached thumbnail.
constexpr int MaksSide = 300;

// The cache file of an image: the root (with one trailing "/") + the image's absolute path
// without its leading "/" + ".ZOLK", in the path's exact case. Repeated and "." parts of the
// path are dropped, so one image has one name. Empty for a relative path, for one with ".."
// parts (its name could fall outside the root) and for an empty root.
QString Minibildenavn(const QString& sRot, const QString& sBildefil);
// The cache folder of an image folder, by the same rule: the root (with one trailing "/") + the
// folder's absolute path without its leading "/", with a trailing "/"; the root itself for "/".
// Empty where Minibildenavn gives no name.
QString Minibildemappe(const QString& sRot, const QString& sBildemappe);

// The image folder a cache folder stands for: the part of the cache folder below the root,
// with "/" before it and its trailing "/" kept; "/" for the root itself. Empty when the folder
// does not lie in the root.
QString Bildemappe(const QString& sRot, const QString& sMinibildemappe);
// The image a cache file stands for: its image folder + its name without ".ZOLK". Empty when
// the file does not lie in the root or does not end in ".ZOLK" (in any case).
QString Bildefil(const QString& sRot, const QString& sMinibilde);

// The file's last-write time in local time, to the whole second; nothing when the file (or
// what a link at the path points to) cannot be found.
std::optional<QDateTime> FilDato(const QString& sSti);
// True when the cache file exists and its last-write second is not earlier than the image's.
// An image that cannot be found counts as older than any cache file.
bool ErGyldig(const QString& sMinibilde, const QString& sBildefil);

// False for a folder that can never be the cache's root of its own: "", a relative path, the
// home folder and every folder above it ("/" too), and the folders of the system and the
// shared temporary folders ("/tmp", "/usr", "/etc", "/var", ...), also through another
// spelling or a link. Only a root it accepts is cleaned up or narrowed to its user.
bool ErEgenRot(const QString& sRot);

// Opens the root before thumbnails are written into it: made (with the folders above it) where
// it is missing, and, being the cache's own, open to its user alone (0700), also when it was
// there already, as thumbnails show what private pictures hold. Throws VbError when it cannot
// be made.
void ApneRot(const QString& sRot);

// "Info.txt" in the root, three lines that tell what the folder holds; written only when no
// such file is there. Throws VbError when it cannot be written.
void SkrivInfo(const QString& sRot);

// Writes a thumbnail as a JPEG at the quality, readable by its user alone (0600): the missing
// folders above it are made with their parents, and the file is written under a temporary name
// in its folder and renamed over the cache file, so a failed or partial write leaves no cache
// file (and an old one as it was).
// Throws VbError with the system's number (70 in a folder that may not be written, 61 on a full
// disk, 76 where a part of the path is a file).
void Skriv(const QString& sMinibilde, const QImage& bilde, qint32 lKvalitet);

} // namespace Minibildebuffer

} // namespace common
