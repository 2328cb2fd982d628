/*
 * Shows messages and questions on standard error, which keeps standard output for a command's
 * results. An object is the current prompt from its construction to its destruction, so it has to
 * outlive the calls that may want to show something.
 */
#include "cli/TerminalPrompt.h"

#include <cstdio>
#include <unistd.h>

namespace fdx::cli {

TerminalPrompt::TerminalPrompt(std::optional<bool> fixedAnswer, bool fallback)
    : m_fixedAnswer(fixedAnswer)
    , m_fallback(fallback)
{
    SetCurrentPrompt(this);
}

TerminalPrompt::~TerminalPrompt()
{
    // Clears the current prompt and does not bring back an earlier one, so two of these must not
    // be nested.
    SetCurrentPrompt(nullptr);
}

void TerminalPrompt::showMessage(const QString& text, const QString& title, PromptIcon, const PromptDetails& details)
{
    if (title.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    else
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    if (!details.informativeText.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(details.informativeText));
}

bool TerminalPrompt::askYesNo(const QString& text, const QString& title, PromptIcon icon)
{
    showMessage(text, title, icon);
    if (m_fixedAnswer) {
        // The answer is echoed below the question, so the output shows what was decided.
        std::fprintf(stderr, "%s\n", *m_fixedAnswer ? "yes" : "no");
        return *m_fixedAnswer;
    }
    if (!::isatty(STDIN_FILENO)) {
        std::fprintf(stderr, "%s\n", m_fallback ? "yes" : "no");
        return m_fallback;
    }
    for (;;) {
        std::fprintf(stderr, "[y/n] ");
        std::fflush(stderr);
        char line[16];
        // End of input counts as No, whatever the fallback is.
        if (!std::fgets(line, sizeof line, stdin))
            return false;
        if (line[0] == 'y' || line[0] == 'Y')
            return true;
        if (line[0] == 'n' || line[0] == 'N')
            return false;
    }
}

} // namespace fdx::cli
