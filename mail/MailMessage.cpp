/*
 * Turns a mail's sender, recipients, subject, body and one attached file into the text of a MIME
 * message. The attachment is read first, since it is the step that reports failure, and the output
 * is written only at the end. Text and file become the two parts of a multipart/mixed body, which
 * is hung under a message with its headers and then serialised. GMime objects are reference
 * counted: a parent takes its own reference, and the smart pointers here drop the local one.
 */
#include "mail/MailMessage.h"

// GLib's headers use "signals" as a name, so this library is built without Qt's keywords.
#include <gmime/gmime.h>

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <memory>
#include <mutex>

namespace fdx {
namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Strings that GLib allocates have to go back through g_free, not delete.
struct GFree {
    void operator()(gpointer block) const { g_free(block); }
};

// Has to run before any other GMime call; threads that arrive together wait until the first has
// finished.
void InitGMime()
{
    static std::once_flag once;
    std::call_once(once, [] { g_mime_init(); });
}

// Message-IDs name a domain of the sender, as RFC 5322 suggests, else this machine.
QByteArray MessageIdDomain(const QString& from)
{
    // The last @ counts, because a quoted local part may contain one too. A sender with nothing
    // behind it falls through to the host name.
    const qsizetype at = from.lastIndexOf(QLatin1Char('@'));
    if (at >= 0 && at + 1 < from.size())
        return from.mid(at + 1).toUtf8();
    const QString host = QSysInfo::machineHostName();
    return host.isEmpty() ? QByteArrayLiteral("localhost") : host.toUtf8();
}

// The caller owns the returned reference.
GMimeObject* MakeTextPart(const QString& body)
{
    GMimeTextPart* text = g_mime_text_part_new_with_subtype("plain");
    g_mime_text_part_set_text(text, body.toUtf8().constData());
    // ASCII is UTF-8 as well; one charset for every body keeps readers from guessing.
    g_mime_text_part_set_charset(text, "utf-8");
    // Not every server takes 8-bit text: a body that is not ASCII goes quoted-printable.
    g_mime_part_set_content_encoding(
        GMIME_PART(text), g_mime_part_get_best_content_encoding(GMIME_PART(text), GMIME_ENCODING_CONSTRAINT_7BIT));
    return GMIME_OBJECT(text);
}

// Sets `part` only on success, and the caller then owns that reference. An open that fails for
// anything but permissions is reported as ENOENT.
HRESULT MakeAttachment(const QString& path, GMimeObject*& part)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return HResultFromErrno(file.error() == QFileDevice::PermissionsError ? EACCES : ENOENT);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return HResultFromErrno(EIO);
    // Both indexes below rely on ReportMimeType returning exactly one slash in each of its
    // results.
    const QStringList type = ReportMimeType(path).split(QLatin1Char('/'));
    GMimePart* attachment = g_mime_part_new_with_type(type[0].toUtf8().constData(), type[1].toUtf8().constData());
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.constData(), size_t(bytes.size())));
    // The default encoding marks the stream as raw bytes; base64 is applied when the message is
    // written.
    GObjectPtr<GMimeDataWrapper> wrapper(g_mime_data_wrapper_new_with_stream(stream.get(), GMIME_CONTENT_ENCODING_DEFAULT));
    g_mime_part_set_content(attachment, wrapper.get());
    g_mime_part_set_content_encoding(attachment, GMIME_CONTENT_ENCODING_BASE64);
    // GMime writes a file name that is not ASCII as an RFC 2231 parameter.
    g_mime_part_set_filename(attachment, QFileInfo(path).fileName().toUtf8().constData());
    part = GMIME_OBJECT(attachment);
    return S_OK;
}

} // namespace

QString ReportMimeType(const QString& path)
{
    // The name alone decides, in any case: "Report.PDF" counts as pdf.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return QStringLiteral("application/pdf");
    if (suffix == QLatin1String("xlsx"))
        return QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    return QStringLiteral("application/octet-stream");
}

HRESULT BuildMailMessage(const MailContent& content, QByteArray& message)
{
    InitGMime();
    GMimeObject* attachment = nullptr;
    const HRESULT hr = MakeAttachment(content.attachmentPath, attachment);
    if (FAILED(hr))
        return hr;
    GObjectPtr<GMimeObject> file(attachment);
    GObjectPtr<GMimeObject> text(MakeTextPart(content.body));
    GObjectPtr<GMimeMultipart> mixed(g_mime_multipart_new_with_subtype("mixed"));
    // The order of the parts is the order in the message, so the text comes before the file.
    g_mime_multipart_add(mixed.get(), text.get());
    g_mime_multipart_add(mixed.get(), file.get());

    GObjectPtr<GMimeMessage> mail(g_mime_message_new(TRUE));
    // Without a sender the message simply has no From header.
    if (!content.from.isEmpty())
        g_mime_message_add_mailbox(mail.get(), GMIME_ADDRESS_TYPE_FROM, nullptr, content.from.toUtf8().constData());
    for (const QString& to : content.to)
        g_mime_message_add_mailbox(mail.get(), GMIME_ADDRESS_TYPE_TO, nullptr, to.toUtf8().constData());
    g_mime_message_set_subject(mail.get(), content.subject.toUtf8().constData(), "utf-8");
    GDateTime* now = g_date_time_new_now_local();
    g_mime_message_set_date(mail.get(), now);
    g_date_time_unref(now);
    const std::unique_ptr<char, GFree> id(g_mime_utils_generate_message_id(MessageIdDomain(content.from).constData()));
    g_mime_message_set_message_id(mail.get(), id.get());
    g_mime_message_set_mime_part(mail.get(), GMIME_OBJECT(mixed.get()));

    const std::unique_ptr<char, GFree> bytes(g_mime_object_to_string(GMIME_OBJECT(mail.get()), nullptr));
    // The copy ends at the first NUL, which base64 keeps out of the attachment.
    message = QByteArray(bytes.get());
    return S_OK;
}

} // namespace fdx
