#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Addresses and header texts of an outgoing message. Everything the user typed reaches the
// message only through these functions, so no typed line break can start a header of its own.
namespace platform {

// The address test of the mail window: local part "@" domain, without blanks, quotes,
// brackets or control characters; the domain a dotted name ending in letters, or [a.b.c.d].
bool IsValidEmailAddress(const QString& address);
// True when the text cannot break out of its place in an envelope command or a header
// (no control character, angle bracket, comma or quote): the least asked of any address.
bool IsHarmlessAddress(const QString& address);

// The parts of a list separated by `separator`, without surrounding blanks; empty parts
// are left out.
QStringList SplitMailList(const QString& list, const QString& separator);

// A header value for free text: plain when it is short printable ASCII, otherwise
// encoded words of UTF-8, folded onto continuation lines.
QByteArray EncodeHeaderText(const QString& text);
// "Name <address>", the name quoted or encoded as it needs; the bare address without a name.
QByteArray FormatMailbox(const QString& name, const QString& address);
// The mailboxes of a header, one per line.
QByteArray JoinMailboxes(const QList<QByteArray>& mailboxes);
// An attachment's Content-Disposition header for a file name (a name's bytes that are not
// UTF-8 read as Windows-1252, the likeliest meaning of such a name).
QByteArray AttachmentDisposition(const QString& fileName);

} // namespace platform
