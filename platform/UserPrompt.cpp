/*
 * Holds the prompt through which messages and questions reach the user. An installed prompt is
 * kept as a bare atomic pointer, so it must outlive its use; with none installed, a static
 * fallback prints to standard error.
 */
#include "platform/UserPrompt.h"

#include <atomic>
#include <cstdio>

namespace fdx {

namespace {

class StandardErrorPrompt final : public UserPrompt {
public:
    void showMessage(const QString& text, const QString& title, PromptIcon, const PromptDetails& details = {}) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        if (!details.informativeText.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(details.informativeText));
    }

    bool askYesNo(const QString& text, const QString& title, PromptIcon icon) override
    {
        showMessage(text, title, icon);
        // Nobody can answer here, so the question is only printed.
        return false;
    }
};

StandardErrorPrompt g_standardError;
std::atomic<UserPrompt*> g_current { nullptr };

} // namespace

UserPrompt& CurrentPrompt()
{
    // Loaded once, so the pointer tested is the pointer used.
    UserPrompt* prompt = g_current.load();
    return prompt ? *prompt : g_standardError;
}

void SetCurrentPrompt(UserPrompt* prompt)
{
    g_current.store(prompt);
}

} // namespace fdx
