#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace fdx::test {

// A mail server on a free loopback port (tests/smtp_sink.py), with an msmtp configuration
// in $XDG_CONFIG_HOME that sends to it as account "sink" from sender@example.org, without
// TLS or a password. Stopped when the object goes.
class SmtpSink {
public:
    // The configuration is written into configHome; `refused` addresses get 550.
    explicit SmtpSink(const QString& configHome, const QStringList& refused = {});
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    bool started() const { return m_port > 0; }
    QString configPath() const { return m_configPath; }
    // The files of the messages taken so far, in the order they came.
    QStringList messages() const;

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    int m_port = 0;
    QString m_configPath;
};

inline constexpr char kSinkAccount[] = "sink";
inline constexpr char kSinkSender[] = "sender@example.org";

// Writes an msmtp configuration file with owner-only permissions, as msmtp demands.
void WriteMsmtpConfig(const QString& path, const QByteArray& text);

// What Python's email parser reads from a message file (tests/read_mail.py), or an empty
// object when it could not.
QJsonObject ReadMail(const QString& path);

} // namespace fdx::test
