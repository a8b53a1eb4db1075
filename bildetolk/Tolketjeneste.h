#pragma once

#include "platform/image/DecodingProtocol.h"

#include <QString>
#include <QtGlobal>
#include <functional>

// Bildetolk, the suite's decoding program: it reads the pictures that FreeImage decodes for the
// other programs, one request after the other, in a process of its own, so that a fault of the
// library on a file's bytes ends this process and costs its program one picture.
namespace bildetolk {

// Called with each request just before FreeImage reads its file: before the header is read for a
// request of the header or the format, before the pixels are decoded for one of the pixels.
using ForDekoding = std::function<void(const platform::decoding::Request&)>;

// Answers the requests read from `inn` on `ut` until the other side closes its end.
int Tjen(int inn, int ut, const ForDekoding& forDekoding = {});
// The program's run: the address space capped, no core dumped for a picture that ends the
// process, the requests read from standard input and answered on what was standard output.
// Standard output itself goes to standard error, so that a library's printing never reaches
// the other side as an answer.
int Kjor(const ForDekoding& forDekoding = {});

// The address space of a decoding process: far more than the largest picture the budget lets
// through and its copies, far less than a runaway allocation would reach, which thus fails here.
inline constexpr qint64 Adresserom = qint64(2) * 1024 * 1024 * 1024;

} // namespace bildetolk
