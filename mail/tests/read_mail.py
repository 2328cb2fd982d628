"""Reads one message file with Python's email parser and prints what the tests check, as JSON.

Usage: read_mail.py FILE
Prints {"from", "to", "subject", "date", "message_id", "content_type", "body", "body_charset",
"attachments": [{"filename", "content_type", "encoding", "data" (base64)}]}.
"""

import base64
import email
import email.policy
import json
import sys


def main():
    with open(sys.argv[1], "rb") as source:
        message = email.message_from_binary_file(source, policy=email.policy.default)
    body = message.get_body(preferencelist=("plain",))
    attachments = []
    for part in message.iter_attachments():
        attachments.append({
            "filename": part.get_filename(),
            "content_type": part.get_content_type(),
            "encoding": part.get("Content-Transfer-Encoding", ""),
            "data": base64.b64encode(part.get_payload(decode=True)).decode("ascii"),
        })
    print(json.dumps({
        "from": str(message.get("From", "")),
        "to": [address.addr_spec for address in message["To"].addresses] if message["To"] else [],
        "subject": str(message.get("Subject", "")),
        "date": str(message.get("Date", "")),
        "message_id": str(message.get("Message-ID", "")),
        "content_type": message.get_content_type(),
        "body": body.get_content() if body else None,
        "body_charset": body.get_content_charset() if body else None,
        "attachments": attachments,
    }))


if __name__ == "__main__":
    main()
