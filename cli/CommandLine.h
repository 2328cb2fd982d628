#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace fdx::cli {

// The words after the command name: "--name value" options, "--flag" switches and plain
// arguments, in order. A word that starts with "--" is an option unless it follows "--".
class CommandLine {
public:
    // Takes the words, knowing which options carry a value. False (with a reason) when an
    // option that needs a value has none, or an option is not among the known ones.
    bool parse(const QStringList& words, const QStringList& valueOptions, const QStringList& switches, QString& error);

    bool has(const QString& name) const { return m_options.contains(name) || m_switches.contains(name); }
    std::optional<QString> value(const QString& name) const;
    const QStringList& arguments() const { return m_arguments; }

private:
    QMap<QString, QString> m_options;
    QStringList m_switches;
    QStringList m_arguments;
};

} // namespace fdx::cli
