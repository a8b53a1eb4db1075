#pragma once

#include <functional>

class QDialog;

namespace platform {

// A message, input or question box of the dialog service: it keeps the size its contents give
// it, so it can be neither resized nor maximised.
void MakeQuestionBox(QDialog& box);
bool IsQuestionBox(const QDialog& box);

// Every box the dialog service asks, whether shown or answered by a test's script, passes the
// watcher just before: a check of every box of the suite needs no list of them. Returns the
// watcher installed before; an empty one watches nothing.
using QuestionBoxWatcher = std::function<void(QDialog& box)>;
QuestionBoxWatcher WatchQuestionBoxes(QuestionBoxWatcher watcher);
bool QuestionBoxesWatched();
void PassQuestionBox(QDialog& box);

} // namespace platform
