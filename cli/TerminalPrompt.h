#pragma once

#include "platform/UserPrompt.h"

#include <optional>

namespace fdx::cli {

// Messages go to standard error as "title: text", their informative text (a file's path) on
// a line of its own. A question is answered by the fixed answer
// when there is one, asked on the terminal when standard input is one, and answered with the
// fallback otherwise.
class TerminalPrompt final : public UserPrompt {
public:
    explicit TerminalPrompt(std::optional<bool> fixedAnswer = std::nullopt, bool fallback = false);
    ~TerminalPrompt() override;

    void showMessage(const QString& text, const QString& title, PromptIcon icon, const PromptDetails& details = {}) override;
    bool askYesNo(const QString& text, const QString& title, PromptIcon icon) override;

private:
    std::optional<bool> m_fixedAnswer;
    bool m_fallback;
};

} // namespace fdx::cli
