/*
 * Moves settings between the program and its registry key, one value per call. The typed functions
 * first check that the id is of their kind, then open the key and transfer the value. Reads that
 * find nothing usable fall back on the setting's default, where it has one, and try to store it,
 * so a read may also write. Text is kept as zero-terminated UTF-16, and the 8-bit and font-index
 * reads are built on that same path. The subkey openers give other settings code its place below
 * the same key.
 */
#include "settings/SettingsStore.h"

#include "platform/ProgramFolders.h"
#include "platform/TextCodec.h"

#include <cstring>
#include <vector>

namespace fdx {

namespace {

// Text reads use a buffer of this size, as the settings pages expect of a text setting.
constexpr std::uint32_t kTextBufferBytes = 1024;

QStringView NameOf(SettingId id)
{
    return QStringView(InfoFor(id).name);
}

// The range is tested before InfoFor is called, so Count or a number cast to SettingId from
// outside the enum is refused without a table lookup.
bool IsKind(SettingId id, SettingKind kind)
{
    return id >= SettingId::ReportTitle && id < SettingId::Count && InfoFor(id).kind == kind;
}

// Takes the units up to the first zero or the end of the data, whichever comes first, so a value
// stored without a terminator is read too. Six bytes holding "AB" and a zero give count 3 and
// length 2; an odd last byte is dropped.
QString TextFromValue(const std::vector<char16_t>& units, std::uint32_t bytes)
{
    std::size_t length = 0;
    const std::size_t count = bytes / 2;
    while (length < count && units[length] != 0)
        ++length;
    return QString(reinterpret_cast<const QChar*>(units.data()), static_cast<qsizetype>(length));
}

// A string view need not end in a zero, so the text is copied and one is added. The terminator
// counts in the stored size: "AB" takes 6 bytes.
HRESULT SetText(const RegKey& key, QStringView name, QStringView text)
{
    const auto* begin = reinterpret_cast<const char16_t*>(text.utf16());
    std::vector<char16_t> units(begin, begin + text.size());
    units.push_back(0);
    const auto bytes = static_cast<std::uint32_t>(units.size() * 2);
    return key.setValue(name, REG_SZ, units.data(), bytes) == ERROR_SUCCESS ? S_OK : E_FAIL;
}

// The stored text, or an empty one when it is missing or empty. A value that is not text
// fails and stays as it is. A text longer than the usual buffer is still read whole, so a
// long address or field name is never replaced by its default.
HRESULT QueryStoredText(const RegKey& key, QStringView name, QString& text)
{
    std::vector<char16_t> units(kTextBufferBytes / 2);
    RegType type = REG_NONE;
    std::uint32_t size = kTextBufferBytes;
    RegStatus status = key.queryValue(name, &type, units.data(), &size);
    // The first call has left the needed byte count in size. The new buffer has a spare unit: 1500
    // bytes give 751 units, offered as 1502 bytes. A value of another type that is too long is not
    // read again and fails below.
    if (status == ERROR_MORE_DATA && type == REG_SZ) {
        units.resize(size / 2 + 1);
        size = static_cast<std::uint32_t>(units.size() * 2);
        status = key.queryValue(name, &type, units.data(), &size);
    }
    // A missing value is reported as empty text, not as a failure, which lets ReadTextWide supply
    // the default.
    if (status == ERROR_FILE_NOT_FOUND) {
        text.clear();
        return S_OK;
    }
    if (status != ERROR_SUCCESS)
        return E_FAIL;
    text = TextFromValue(units, size);
    if (text.isEmpty())
        return S_OK;
    return type == REG_SZ ? S_OK : E_FAIL;
}

// Builds the default without storing it; ReadTextWide does that.
HRESULT DefaultText(SettingId id, QString& text)
{
    const SettingInfo& info = InfoFor(id);
    switch (info.textDefault) {
    case TextDefault::Fixed:
        text = QString::fromUtf16(info.defaultText);
        return S_OK;
    case TextDefault::InDocuments: {
        const QString documents = DocumentsFolder();
        // Without a folder the result would be "/" and the file name, a path at the root, so the
        // read fails instead.
        if (documents.isEmpty())
            return E_FAIL;
        text = documents + QLatin1Char('/') + QString::fromUtf16(info.defaultText);
        return S_OK;
    }
    case TextDefault::None:
        break;
    }
    return E_FAIL;
}

// Works on a local text and assigns the result at the very end, so the caller's string is
// unchanged on failure. Empty stored text counts as missing and is replaced by the default.
HRESULT ReadTextWide(SettingId id, QString& result)
{
    if (!IsKind(id, SettingKind::Text))
        return E_INVALIDARG;
    RegKey key;
    if (FAILED(OpenSettingsKey(key)))
        return E_FAIL;
    QString text;
    if (FAILED(QueryStoredText(key, NameOf(id), text)))
        return E_FAIL;
    if (text.isEmpty()) {
        if (FAILED(DefaultText(id, text)))
            return E_FAIL;
        // A store that takes no writes now (a full disk) still gives the default; the next
        // read tries to store it again. Computed paths are taken as the store holds them.
        if (SUCCEEDED(SetText(key, NameOf(id), text)) && InfoFor(id).textDefault == TextDefault::InDocuments
            && FAILED(QueryStoredText(key, NameOf(id), text)))
            return E_FAIL;
    }
    // Still empty here means that the default itself is empty; callers never receive an empty text
    // with S_OK.
    if (text.isEmpty())
        return E_FAIL;
    result = text;
    return S_OK;
}

} // namespace

// "Software" must already exist, as it is opened and not created; the two levels below it are
// created when missing. The parent keys are local, and only the last one is handed to the caller.
HRESULT OpenSettingsKey(RegKey& key)
{
    RegKey root;
    RegKey software;
    RegKey vendor;
    if (RegKey::OpenCurrentUser(root) != ERROR_SUCCESS || root.openSubKey(u"Software", software) != ERROR_SUCCESS
        || software.createSubKey(u"Fendrix", u"REG_SZ", vendor) != ERROR_SUCCESS
        || vendor.createSubKey(u"Expense", u"REG_SZ", key) != ERROR_SUCCESS)
        return E_FAIL;
    return S_OK;
}

HRESULT OpenSettingsSubkey(QStringView name, bool create, RegKey& key)
{
    RegKey settings;
    if (FAILED(OpenSettingsKey(settings)))
        return E_FAIL;
    // Without create, a missing subkey is an error. ReadValueList relies on this to tell a list
    // that was never made from one that is empty.
    const RegStatus status = create ? settings.createSubKey(name, u"REG_DWORD", key) : settings.openSubKey(name, key);
    return status == ERROR_SUCCESS ? S_OK : E_FAIL;
}

HRESULT OpenSettingsSubkeyPair(QStringView outer, QStringView inner, RegKey& key)
{
    RegKey settings;
    RegKey outerKey;
    if (FAILED(OpenSettingsKey(settings)) || settings.createSubKey(outer, u"REG_SZ", outerKey) != ERROR_SUCCESS
        || outerKey.createSubKey(inner, u"REG_SZ", key) != ERROR_SUCCESS)
        return E_FAIL;
    return S_OK;
}

HRESULT ReadText(SettingId id, QString& text)
{
    return ReadTextWide(id, text);
}

// Same value and same default as the wide read. Characters that Windows-1252 lacks become question
// marks, so this form can lose text.
HRESULT ReadText(SettingId id, QByteArray& text)
{
    QString wide;
    const HRESULT hr = ReadTextWide(id, wide);
    if (FAILED(hr))
        return hr;
    text = ToWindows1252(wide);
    return S_OK;
}

// Writing empty text succeeds, but the next read treats it as missing and puts the default in its
// place, or fails if the setting has none.
HRESULT WriteText(SettingId id, QStringView text)
{
    if (!IsKind(id, SettingKind::Text))
        return E_INVALIDARG;
    RegKey key;
    if (FAILED(OpenSettingsKey(key)))
        return E_FAIL;
    return SetText(key, NameOf(id), text);
}

HRESULT ReadNumber(SettingId id, std::uint32_t& value)
{
    if (!IsKind(id, SettingKind::Number))
        return E_INVALIDARG;
    RegKey key;
    if (FAILED(OpenSettingsKey(key)))
        return E_FAIL;
    std::uint32_t stored = 0;
    RegType type = REG_NONE;
    std::uint32_t size = sizeof stored;
    const RegStatus status = key.queryValue(NameOf(id), &type, &stored, &size);
    if (status == ERROR_SUCCESS) {
        // A value that fits the buffer but has another type or fewer than four bytes fails and
        // stays stored; the default does not replace it.
        if (type != REG_DWORD || size != sizeof stored)
            return E_FAIL;
        value = stored;
        return S_OK;
    }
    // Missing, or too long to be a number: the default replaces it, where the store takes
    // writes now; it is the value read either way.
    value = InfoFor(id).defaultNumber;
    (void)key.setValue(NameOf(id), REG_DWORD, &value, sizeof value);
    return S_OK;
}

HRESULT WriteNumber(SettingId id, std::uint32_t value)
{
    if (!IsKind(id, SettingKind::Number))
        return E_INVALIDARG;
    RegKey key;
    if (FAILED(OpenSettingsKey(key)))
        return E_FAIL;
    return key.setValue(NameOf(id), REG_DWORD, &value, sizeof value) == ERROR_SUCCESS ? S_OK : E_FAIL;
}

// The caller's size must equal the stored size exactly. The data goes through a buffer first, so a
// value of another size never reaches the destination.
HRESULT ReadBlock(SettingId id, std::uint32_t size, void* destination)
{
    if (!IsKind(id, SettingKind::Block) || !destination)
        return E_INVALIDARG;
    RegKey key;
    if (FAILED(OpenSettingsKey(key)))
        return E_FAIL;
    std::vector<unsigned char> stored(size);
    RegType type = REG_NONE;
    std::uint32_t storedSize = size;
    if (key.queryValue(NameOf(id), &type, stored.data(), &storedSize) == ERROR_SUCCESS && storedSize == size) {
        std::memcpy(destination, stored.data(), size);
        return S_OK;
    }
    // A default is used only when the caller asks for exactly its size, 28 bytes for the colours
    // and 24 for a layout; this keeps the copy below from reading past the constant. Other blocks
    // and sizes have no default and fail.
    const void* fallback = nullptr;
    if (id == SettingId::PDFColorScheme && size == sizeof(ColorScheme))
        fallback = &kDefaultColorScheme;
    else if (id == SettingId::ExpenseFieldOrder && size == sizeof(FieldLayout))
        fallback = &kDefaultFieldOrder;
    else if (id == SettingId::ExpenseFieldWidths && size == sizeof(FieldLayout))
        fallback = &kDefaultFieldWidths;
    if (!fallback)
        return E_FAIL;
    // Stored where the store takes writes now; the default is the value read either way.
    (void)key.setValue(NameOf(id), REG_BINARY, fallback, size);
    std::memcpy(destination, fallback, size);
    return S_OK;
}

HRESULT WriteBlock(SettingId id, std::uint32_t size, const void* data)
{
    if (!IsKind(id, SettingKind::Block) || !data)
        return E_INVALIDARG;
    RegKey key;
    if (FAILED(OpenSettingsKey(key)))
        return E_FAIL;
    return key.setValue(NameOf(id), REG_BINARY, data, size) == ERROR_SUCCESS ? S_OK : E_FAIL;
}

// Reads the name as any text setting, so a missing one is first filled with its default.
// "Times-Roman" gives 4, counting from zero. A name that is not in the list fails and leaves index
// as it was.
HRESULT ReadFontIndex(SettingId id, int& index)
{
    if (id != SettingId::PDFBodyFont && id != SettingId::PDFHeaderFont)
        return E_INVALIDARG;
    QString name;
    if (FAILED(ReadText(id, name)))
        return E_FAIL;
    for (std::size_t i = 0; i < kStandardPdfFonts.size(); ++i) {
        if (name == QStringView(kStandardPdfFonts[i])) {
            index = static_cast<int>(i);
            return S_OK;
        }
    }
    return E_FAIL;
}

} // namespace fdx
