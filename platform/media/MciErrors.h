#pragma once

#include <QString>
#include <QtGlobal>

// The numbers a media command answers with: 0 when it ran, else one of these. The
// numbering starts above 256 so that no answer is mistaken for a success or for one of
// the system's runtime error numbers.
namespace platform::mcierr {

constexpr quint32 None = 0;
constexpr quint32 InvalidDeviceId = 257;
constexpr quint32 UnrecognizedKeyword = 259;
constexpr quint32 UnrecognizedCommand = 261;
constexpr quint32 HardwareError = 262;
constexpr quint32 InvalidDeviceName = 263;
constexpr quint32 DeviceOpen = 265;
constexpr quint32 CannotLoadDriver = 266;
constexpr quint32 MissingParameter = 273;
constexpr quint32 UnsupportedFunction = 274;
constexpr quint32 FileNotFound = 275;
constexpr quint32 DeviceNotReady = 276;
constexpr quint32 OutOfRange = 282;
constexpr quint32 BadInteger = 286;
constexpr quint32 DuplicateAlias = 289;
constexpr quint32 BadTimeFormat = 293;
constexpr quint32 InvalidFile = 296;
constexpr quint32 NoWindow = 346;

// The text shown for an answer; a general text for a number of no known meaning.
QString Text(quint32 error);

} // namespace platform::mcierr
