/*
 * Sorts words in a single pass into options with values, switches and plain arguments, which the
 * lookups then read.
 */
#include "cli/CommandLine.h"

namespace fdx::cli {

bool CommandLine::parse(const QStringList& words, const QStringList& valueOptions, const QStringList& switches, QString& error)
{
    bool plainOnly = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // A single dash does not make an option, so "-5" is a plain argument, as is everything
        // after a bare "--".
        if (plainOnly || !word.startsWith(QLatin1String("--"))) {
            m_arguments.append(word);
            continue;
        }
        if (word == QLatin1String("--")) {
            plainOnly = true;
            continue;
        }
        const QString name = word.mid(2);
        if (valueOptions.contains(name)) {
            if (i + 1 >= words.size()) {
                error = QStringLiteral("option %1 needs a value").arg(word);
                return false;
            }
            // The next word is taken whatever it looks like, even if it starts with "--". When an
            // option is repeated, the last value replaces the earlier one.
            m_options.insert(name, words[++i]);
        } else if (switches.contains(name)) {
            m_switches.append(name);
        } else {
            error = QStringLiteral("unknown option %1").arg(word);
            return false;
        }
    }
    return true;
}

std::optional<QString> CommandLine::value(const QString& name) const
{
    const auto found = m_options.constFind(name);
    if (found == m_options.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace fdx::cli
