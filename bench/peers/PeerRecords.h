#pragma once

// How a program outside this one reads the expenses for the peer reports: every file of the
// data folder opened, read whole and closed on one thread, the header taken as the record
// file's documented layout, the list sorted by date, oldest first, as the program's own
// default sort lists it.
#include "core/ExpenseRecord.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace fdx::peer {

inline std::vector<ExpenseRecord> ReadRecords(const char* folder)
{
    std::vector<ExpenseRecord> records;
    DIR* directory = opendir(folder);
    if (!directory)
        return records;
    std::vector<char> bytes(1 << 20);
    while (const dirent* entry = readdir(directory)) {
        if (entry->d_name[0] == '.')
            continue;
        const std::string path = std::string(folder) + "/" + entry->d_name;
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            continue;
        std::size_t size = 0;
        for (std::size_t got; (got = std::fread(bytes.data() + size, 1, bytes.size() - size, file)) > 0;) {
            size += got;
            if (size == bytes.size())
                bytes.resize(bytes.size() * 2);
        }
        std::fclose(file);
        if (size < sizeof(ExpenseRecord) || std::memcmp(bytes.data(), kRecordMagic, sizeof kRecordMagic) != 0)
            continue;
        ExpenseRecord record;
        std::memcpy(&record, bytes.data(), sizeof record);
        records.push_back(record);
    }
    closedir(directory);
    std::stable_sort(records.begin(), records.end(), [](const ExpenseRecord& a, const ExpenseRecord& b) {
        return std::tie(a.date.year, a.date.month, a.date.day) < std::tie(b.date.year, b.date.month, b.date.day);
    });
    return records;
}

// A text field as the Windows-1252 bytes a standard PDF font shows; what it cannot show
// becomes "?".
template <std::size_t N>
std::string Latin1(const char16_t (&field)[N])
{
    std::string text;
    for (std::size_t i = 0; i < N && field[i] != 0; ++i)
        text += field[i] < 0x100 ? static_cast<char>(field[i]) : '?';
    return text;
}

template <std::size_t N>
std::string Utf8(const char16_t (&field)[N])
{
    return RecordText(field).toStdString();
}

} // namespace fdx::peer
