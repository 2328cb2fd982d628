/*
 * Matches an entry name against a fixed pattern position by position while building its upper-case
 * form in a local string, which reaches the caller only after the extension has matched too.
 */
#include "backup/RecordEntryName.h"

namespace fdx {

namespace {

// 'X' stands for one hexadecimal digit; every other character is itself.
constexpr char kRegistryForm[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
constexpr qsizetype kRegistryFormLength = sizeof kRegistryForm - 1;
constexpr char kExtension[] = ".xp2";

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char ToUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool ToRecordFileName(QByteArrayView entryName, QString& fileName)
{
    // 38 characters of pattern plus 4 of extension give 42, so the one length check below keeps
    // both loops inside the name.
    static_assert(kRegistryFormLength + sizeof kExtension - 1 == kRecordEntryNameLength);
    if (entryName.size() != kRecordEntryNameLength)
        return false;
    QString name;
    name.reserve(kRecordEntryNameLength);
    for (qsizetype i = 0; i < kRegistryFormLength; ++i) {
        const char c = entryName[i];
        // Position 0 must be '{' and position 9 '-', while positions 1 to 8 take any hexadecimal
        // digit.
        if (kRegistryForm[i] == 'X' ? !IsHexDigit(c) : c != kRegistryForm[i])
            return false;
        name.append(QLatin1Char(ToUpper(c)));
    }
    for (qsizetype i = 0; kExtension[i] != '\0'; ++i) {
        if (ToLower(entryName[kRegistryFormLength + i]) != kExtension[i])
            return false;
    }
    name.append(QLatin1String(kExtension));
    fileName = std::move(name);
    return true;
}

} // namespace fdx
