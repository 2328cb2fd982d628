#pragma once

namespace fdx {

// What the backup and restore commands tell and ask the user.
inline constexpr char16_t kSaveBackupFailedText[] = u"Unable to save backup file.";
inline constexpr char16_t kRestoreBackupFailedText[] = u"Unable to restore backup file.";
inline constexpr char16_t kBackupFailedTitle[] = u"Error";
inline constexpr char16_t kOverwriteDuplicatesText[]
    = u"At least one expense in archive already exists.  Overwrite any duplicates with contents of archive?";
inline constexpr char16_t kOverwriteDuplicatesTitle[] = u"Message";

// The file dialogs that pick the archive.
inline constexpr char16_t kBackupDialogTitle[] = u"Backup File";
inline constexpr char16_t kBackupProposedName[] = u"Expenses";
inline constexpr char16_t kBackupFilterText[] = u"Fendrix Backups (*.fdx)";

} // namespace fdx
