/*
 * Runs a Python mail server as a child process and points an msmtp configuration at it, so that
 * tests can send real mail and look at what arrived. The constructor starts the server, reads its
 * port from the first output line and then writes the configuration. Messages land as files in a
 * temporary folder, where messages() lists them and ReadMail parses one through a second script.
 */
#include "mail/tests/SmtpSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace fdx::test {

SmtpSink::SmtpSink(const QString& configHome, const QStringList& refused)
    : m_configPath(configHome + QStringLiteral("/msmtp/config"))
{
    QStringList arguments { QStringLiteral(FDX_MAIL_TEST_SCRIPTS "/smtp_sink.py"), m_folder.path() };
    for (const QString& address : refused)
        arguments << QStringLiteral("--refuse") << address;
    m_server.start(QStringLiteral("/usr/bin/python3"), arguments);
    // On failure the early return leaves m_port at 0, so started() is false and no configuration
    // is written.
    if (!m_server.waitForStarted() || !m_server.waitForReadyRead(20000)) {
        ADD_FAILURE() << "the mail server did not start: " << m_server.readAllStandardError().toStdString();
        return;
    }
    // toInt gives 0 for a line that is no number, which started() also reports as not running.
    m_port = m_server.readLine().trimmed().toInt();
    const QByteArray config = QByteArrayLiteral("# the tests' own server\n"
                                                "defaults\n"
                                                "auth off\n"
                                                "tls off\n"
                                                "syslog off\n"
                                                "\n"
                                                "account ")
        + kSinkAccount + "\nhost 127.0.0.1\nport " + QByteArray::number(m_port) + "\nfrom " + kSinkSender + "\n";
    WriteMsmtpConfig(m_configPath, config);
}

SmtpSink::~SmtpSink()
{
    // The server ends when its standard input closes.
    m_server.closeWriteChannel();
    // The folder of messages is removed after this body, so waiting keeps it in place until the
    // server has ended or been killed.
    if (!m_server.waitForFinished(10000)) {
        m_server.kill();
        m_server.waitForFinished();
    }
}

QStringList SmtpSink::messages() const
{
    QStringList files;
    // Files are sorted by name, so the order of arrival holds as long as the server's names sort
    // that way.
    for (const QString& name : QDir(m_folder.path()).entryList({ QStringLiteral("*.eml") }, QDir::Files, QDir::Name))
        files.append(m_folder.filePath(name));
    return files;
}

void WriteMsmtpConfig(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncating matters when a shorter configuration replaces a longer one, whose tail would
    // otherwise remain.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text);
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QJsonObject ReadMail(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(FDX_MAIL_TEST_SCRIPTS "/read_mail.py"), path });
    // waitForFinished is also false when Python could not start. Output that is not a JSON object
    // gives an empty object too.
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "the message could not be read: " << reader.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

} // namespace fdx::test
