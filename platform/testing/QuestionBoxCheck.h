#pragma once

#include "platform/ui/QuestionBox.h"

#include <QString>

class QDialog;

namespace testing_support {

// Why a message, input or question box could be resized or maximised, judged as it is built;
// empty when its size is fixed.
QString QuestionBoxFaults(QDialog& box);

// While this lives, every box the dialog service asks (shown for real or answered by a test's
// script) is checked first; a faulty box fails the running test with its title and
// faults. Every test executable keeps one for its whole run, so a new box is covered by the
// first test that asks it.
class QuestionBoxCheck {
public:
    QuestionBoxCheck();
    ~QuestionBoxCheck();
    QuestionBoxCheck(const QuestionBoxCheck&) = delete;
    QuestionBoxCheck& operator=(const QuestionBoxCheck&) = delete;

private:
    platform::QuestionBoxWatcher previous_;
};

} // namespace testing_support
