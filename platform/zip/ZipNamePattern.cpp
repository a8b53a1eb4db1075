/*
 * Compares a pattern with a stored entry name byte by byte. ZipNameMatches() tries the pattern as
 * a literal name first; then Matches() walks both from the left, calling itself for what follows a
 * "*" and SetMatches() for a "[". The whole name must be used up, so "a" does not match "ab".
 */
#include "platform/zip/ZipNamePattern.h"

namespace platform {

namespace {

using Bytes = const char*;

// Matches a set at `pattern` (just past its "[") against one byte; `end` is left past the
// closing "]". A set without its "]" is no set: false, `end` untouched.
bool SetMatches(Bytes pattern, Bytes patternEnd, char byte, Bytes& end)
{
    Bytes at = pattern;
    const bool negated = at < patternEnd && (*at == '!' || *at == '^');
    if (negated)
        ++at;
    bool found = false;
    bool first = true;
    // A "]" that comes first in the set is a member, not its end: "[]a]" holds "]" and "a".
    while (at < patternEnd && (*at != ']' || first)) {
        first = false;
        char low = *at;
        if (low == '\\' && at + 1 < patternEnd)
            low = *++at;
        char high = low;
        // A "-" just before the "]" makes no range: "[a-]" holds "a" and "-".
        if (at + 2 < patternEnd && at[1] == '-' && at[2] != ']') {
            high = at[2];
            at += 2;
        }
        if (quint8(byte) >= quint8(low) && quint8(byte) <= quint8(high))
            found = true;
        ++at;
    }
    if (at >= patternEnd)
        return false;
    end = at + 1;
    return found != negated;
}

bool Matches(Bytes pattern, Bytes patternEnd, Bytes name, Bytes nameEnd)
{
    while (pattern < patternEnd) {
        switch (*pattern) {
        case '*': {
            while (pattern < patternEnd && *pattern == '*')
                ++pattern;
            // The loop includes nameEnd so that "*" can stand for no bytes: "a*" matches "a".
            for (Bytes rest = name; rest <= nameEnd; ++rest) {
                if (Matches(pattern, patternEnd, rest, nameEnd))
                    return true;
            }
            return false;
        }
        case '?':
            if (name == nameEnd)
                return false;
            ++pattern;
            ++name;
            continue;
        case '[': {
            Bytes end = nullptr;
            if (name < nameEnd && SetMatches(pattern + 1, patternEnd, *name, end)) {
                pattern = end;
                ++name;
                continue;
            }
            // A non-null end means the set was closed but did not accept the byte.
            if (end != nullptr || name == nameEnd)
                return false;
            // An unclosed "[" stands for itself.
            break;
        }
        case '\\':
            if (pattern + 1 < patternEnd)
                ++pattern;
            break;
        default:
            break;
        }
        if (name == nameEnd || *pattern != *name)
            return false;
        ++pattern;
        ++name;
    }
    return name == nameEnd;
}

} // namespace

bool ZipNameMatches(const QByteArray& pattern, const QByteArray& storedName)
{
    // Needed for names that hold wildcard characters: as a pattern, "a[1]" matches "a1" but not
    // itself.
    if (storedName == pattern || storedName == pattern + '/')
        return true;
    return Matches(pattern.constBegin(), pattern.constEnd(), storedName.constBegin(), storedName.constEnd());
}

} // namespace platform
