"""A mail server for the tests, on loopback: stores every message it takes in a folder.

Usage: smtp_sink.py FOLDER [--refuse ADDRESS]...
Binds a free port on 127.0.0.1, prints it on one line, and serves until standard input
closes or the process is told to end. Each message becomes FOLDER/NNN.eml, its bytes as
received; a refused address gets 550 at RCPT TO.
"""

import argparse
import asyncio
import os
import sys

from aiosmtpd.smtp import SMTP


class Sink:
    def __init__(self, folder, refused):
        self.folder = folder
        self.refused = {address.lower() for address in refused}
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.folder, "%03d.eml" % self.count)
        with open(path + ".part", "wb") as out:
            out.write(envelope.original_content)
        os.rename(path + ".part", path)
        return "250 Message accepted"


async def serve(folder, refused):
    loop = asyncio.get_running_loop()
    sink = Sink(folder, refused)
    server = await loop.create_server(lambda: SMTP(sink, hostname="sink.test"), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    closed = loop.create_future()
    stdin = sys.stdin.fileno()

    def on_input():
        if not os.read(stdin, 4096):
            loop.remove_reader(stdin)
            closed.set_result(None)

    loop.add_reader(stdin, on_input)
    await closed
    server.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--refuse", action="append", default=[])
    arguments = parser.parse_args()
    asyncio.run(serve(arguments.folder, arguments.refuse))


if __name__ == "__main__":
    main()
