/*
 * Puts a temporary folder on PATH, fills it with shell scripts that note their arguments, and
 * reads those notes back.
 */
#include "mail/tests/ProgramFolder.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

namespace fdx::test {

// PATH belongs to the whole process and is saved before it is changed, so objects whose lives
// overlap must end in reverse order of their creation.
ProgramFolder::ProgramFolder(Path path)
    : m_savedPath(qgetenv("PATH"))
{
    const QByteArray folder = QFile::encodeName(m_folder.path());
    qputenv("PATH", path == Path::Only ? folder : folder + ':' + m_savedPath);
}

ProgramFolder::~ProgramFolder()
{
    qputenv("PATH", m_savedPath);
}

// The paths stand in single quotes within the script, so neither the folder nor the name may
// contain one. Arguments are recorded before any input is drained, and a later run replaces the
// record.
void ProgramFolder::addRecorder(const QString& name, int status, bool drainsInput)
{
    const QString record = m_folder.filePath(name + QStringLiteral(".args"));
    // Written whole, then renamed, so a reader never sees half of it.
    const QByteArray script = "#!/bin/sh\n"
                              "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > '"
        + QFile::encodeName(record) + ".part'\nmv '" + QFile::encodeName(record) + ".part' '" + QFile::encodeName(record) + "'\n"
        + (drainsInput ? "cat > /dev/null\n" : "") + "exit " + QByteArray::number(status) + "\n";
    QFile file(m_folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script);
    // A file still open for writing cannot be executed, and without the execute permission it
    // would not be found as a program.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList ProgramFolder::recorded(const QString& name) const
{
    QFile file(m_folder.filePath(name + QStringLiteral(".args")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The line break after the last argument leaves an empty piece at the end: "a\nb\n" splits
    // into "a", "b" and "".
    arguments.removeLast();
    return arguments;
}

} // namespace fdx::test
