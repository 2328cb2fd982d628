#pragma once

#include <QString>

namespace fdx {

enum class PromptIcon { None, Information, Warning, Error, Question };

// Everything the user is told or asked goes through here, so the program's texts can be
// shown as modal message boxes, written to a terminal, or read back by a test.
class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    virtual void showMessage(const QString& text, const QString& title, PromptIcon icon) = 0;
    // True for Yes.
    virtual bool askYesNo(const QString& text, const QString& title, PromptIcon icon) = 0;
};

// The prompt in use. Until one is installed, messages go to standard error as "title: text"
// and every question is answered No, which never destroys anything.
UserPrompt& CurrentPrompt();
// Installs a prompt (not owned); null restores the standard-error one.
void SetCurrentPrompt(UserPrompt* prompt);

} // namespace fdx
