#pragma once

#include "platform/UserPrompt.h"

namespace fdx {

// The program's messages and questions as modal message boxes, kept above other windows and
// brought to the front, owned by the window that is active. A call from another thread is
// shown on the GUI thread, which it waits for.
class MessageBoxPrompt final : public UserPrompt {
public:
    void showMessage(const QString& text, const QString& title, PromptIcon icon) override;
    bool askYesNo(const QString& text, const QString& title, PromptIcon icon) override;
};

} // namespace fdx
