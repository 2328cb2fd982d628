/*
 * Reads, writes or lists the program's settings by name. RunSettings checks the action and the
 * word count, turns the name into an id and hands over to Get or Set, which branch on the kind the
 * settings table gives for that id. A wrong command line ends in UsageError, a failing store in
 * Failed, and the two give different exit codes.
 */
#include "cli/Commands.h"

#include "settings/SettingsStore.h"

#include <cstdio>
#include <vector>

namespace fdx::cli {

namespace {

const QString kCommand = QStringLiteral("settings");

// Walks the table from id 0 up to Count and ignores case, so "companyaddress" finds
// CompanyAddress. An unknown name gives nullopt.
std::optional<SettingId> SettingNamed(const QString& name)
{
    for (int i = 0; i < static_cast<int>(SettingId::Count); ++i) {
        const auto id = static_cast<SettingId>(i);
        if (name.compare(QString::fromUtf16(InfoFor(id).name), Qt::CaseInsensitive) == 0)
            return id;
    }
    return std::nullopt;
}

// Meant for settings of kind Block. Ids other than PDFColorScheme get the size of FieldLayout, so
// a block of a third type needs its own branch here.
std::uint32_t BlockSize(SettingId id)
{
    return id == SettingId::PDFColorScheme ? sizeof(ColorScheme) : sizeof(FieldLayout);
}

// Returns the exit code so that callers can report and return in one statement.
int Failed(const QString& what, SettingId id, HRESULT hr)
{
    std::fprintf(stderr, "fendrix-cli settings: %s %s failed (0x%08X)\n", qPrintable(what),
        qPrintable(QString::fromUtf16(InfoFor(id).name)), static_cast<unsigned>(hr));
    return kExitFailure;
}

int Get(SettingId id)
{
    switch (InfoFor(id).kind) {
    case SettingKind::Text: {
        QString text;
        const HRESULT hr = ReadText(id, text);
        if (FAILED(hr))
            return Failed(QStringLiteral("reading"), id, hr);
        // The text goes out as it is, with its own line breaks; a two-line address takes two lines
        // of output.
        std::printf("%s\n", text.toUtf8().constData());
        return kExitSuccess;
    }
    case SettingKind::Number: {
        std::uint32_t value = 0;
        const HRESULT hr = ReadNumber(id, value);
        if (FAILED(hr))
            return Failed(QStringLiteral("reading"), id, hr);
        std::printf("%u\n", value);
        return kExitSuccess;
    }
    case SettingKind::Block: {
        std::vector<unsigned char> block(BlockSize(id));
        const HRESULT hr = ReadBlock(id, static_cast<std::uint32_t>(block.size()), block.data());
        if (FAILED(hr))
            return Failed(QStringLiteral("reading"), id, hr);
        // Two digits a byte in memory order, the same form Set takes back.
        std::printf("%s\n", QByteArray(reinterpret_cast<const char*>(block.data()), qsizetype(block.size())).toHex().constData());
        return kExitSuccess;
    }
    }
    return kExitFailure;
}

int Set(SettingId id, const QString& value)
{
    // Starts as a failure, so a kind without a case below is reported as a failed write.
    HRESULT hr = E_FAIL;
    switch (InfoFor(id).kind) {
    case SettingKind::Text:
        hr = WriteText(id, value);
        break;
    case SettingKind::Number: {
        bool ok = false;
        // Base 10 is fixed: "010" is ten and "0x10" is refused, as is a value above 32 bits.
        const std::uint32_t number = value.toUInt(&ok, 10);
        if (!ok)
            return UsageError(kCommand, QStringLiteral("%1 takes a number from 0 to 4294967295").arg(value));
        hr = WriteNumber(id, number);
        break;
    }
    case SettingKind::Block: {
        const QByteArray bytes = QByteArray::fromHex(value.toLatin1());
        // fromHex skips characters that are not hexadecimal, so the bytes are turned back and
        // compared: "zz00ff" decodes to 00 ff, and "00ff" differs from what was typed. Capital
        // digits are accepted.
        const bool hex = value.size() % 2 == 0 && bytes.toHex() == value.toLatin1().toLower();
        if (!hex || bytes.size() != qsizetype(BlockSize(id)))
            return UsageError(kCommand,
                QStringLiteral("%1 takes %2 bytes in hexadecimal").arg(QString::fromUtf16(InfoFor(id).name)).arg(BlockSize(id)));
        hr = WriteBlock(id, BlockSize(id), bytes.constData());
        break;
    }
    }
    return FAILED(hr) ? Failed(QStringLiteral("writing"), id, hr) : kExitSuccess;
}

} // namespace

// Every setting's name, one a line, in the order of the table: what the shell's completion
// offers after "settings get" and "settings set".
int PrintNames()
{
    for (int i = 0; i < static_cast<int>(SettingId::Count); ++i)
        std::printf("%s\n", qPrintable(QString::fromUtf16(InfoFor(static_cast<SettingId>(i)).name)));
    return kExitSuccess;
}

int RunSettings(const QStringList& words)
{
    if (words.isEmpty())
        return UsageError(kCommand, QStringLiteral("get, set or names?"));
    const QString& action = words.first();
    if (action == QLatin1String("names"))
        return words.size() == 1 ? PrintNames() : UsageError(kCommand, QStringLiteral("wrong number of arguments"));
    // The action counts as a word: get takes 2 and set takes 3. The check also guarantees that
    // words[1] and words[2] exist where they are used below.
    const std::size_t expected = action == QLatin1String("get") ? 2 : action == QLatin1String("set") ? 3 : 0;
    if (expected == 0)
        return UsageError(kCommand, QStringLiteral("unknown action %1").arg(action));
    if (static_cast<std::size_t>(words.size()) != expected)
        return UsageError(kCommand, QStringLiteral("wrong number of arguments"));
    const std::optional<SettingId> id = SettingNamed(words[1]);
    if (!id)
        return UsageError(kCommand, QStringLiteral("unknown setting %1").arg(words[1]));
    return expected == 2 ? Get(*id) : Set(*id, words[2]);
}

} // namespace fdx::cli
