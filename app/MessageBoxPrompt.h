#pragma once

#include "platform/UserPrompt.h"

namespace fdx {

inline constexpr char16_t kOpenFolderText[] = u"Open Folder";

// Whether the desktop has a program that opens a folder for the user.
bool DesktopOpensFolders();

// The program's messages and questions as modal message boxes, kept above other windows and
// brought to the front, owned by the window that is active. A message's informative text
// goes under its text; a folder it names is offered with "Open Folder" when canOpenFolders
// is set. A call from another thread is shown on the GUI thread, which it waits for.
class MessageBoxPrompt final : public UserPrompt {
public:
    explicit MessageBoxPrompt(bool canOpenFolders = DesktopOpensFolders());

    void showMessage(const QString& text, const QString& title, PromptIcon icon, const PromptDetails& details = {}) override;
    bool askYesNo(const QString& text, const QString& title, PromptIcon icon) override;

private:
    bool m_canOpenFolders;
};

} // namespace fdx
