#pragma once

#include <QString>

namespace fdx {

enum class PromptIcon { None, Information, Warning, Error, Question };

// What a message may say below its own text: a line of detail, such as the full path of the
// file it is about, and a folder the user may want to open from it.
struct PromptDetails {
    QString informativeText;
    QString folder;
};

// Everything the user is told or asked goes through here, so the program's texts can be
// shown as modal message boxes, written to a terminal, or read back by a test.
class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    // Most messages have no details; every implementation takes the same empty default.
    virtual void showMessage(const QString& text, const QString& title, PromptIcon icon, const PromptDetails& details = {}) = 0;
    // True for Yes.
    virtual bool askYesNo(const QString& text, const QString& title, PromptIcon icon) = 0;
};

// The prompt in use. Until one is installed, messages go to standard error as "title: text",
// their informative text on a line of its own, and every question is answered No, which
// never destroys anything.
UserPrompt& CurrentPrompt();
// Installs a prompt (not owned); null restores the standard-error one.
void SetCurrentPrompt(UserPrompt* prompt);

} // namespace fdx
