#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares. The process starts as a test executable does (headless, its
// home and data folders inside one fresh folder, the program folder set, a QApplication), in
// LLVMFuzzerInitialize, before the first input.
namespace fuzz_support {

// The input as bytes.
QByteArray Bytes(const std::uint8_t* data, std::size_t size);

// The folder the inputs are written to: absolute, its name not UTF-8 (a Latin-1 byte), as the
// readers must take any name.
QString WorkFolder();

// Writes the input to the named file in the work folder, replacing what was there, and returns
// its full path.
QString WriteInput(const QString& name, const QByteArray& bytes);

// Removes everything below the work folder, so the next input finds it empty.
void ClearWorkFolder();

// Stops the run as a found fault when a property every input must keep does not hold.
void Expect(bool holds, const char* property);

} // namespace fuzz_support
