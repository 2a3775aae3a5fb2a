"""An SMTP server on loopback for TestMailServer. Prints its port, and logs each login and mail as a line of JSON."""

import asyncio
import email
import email.header
import json
import logging
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult

options = json.loads(sys.argv[1])
log = open(options["log"], "a", buffering=1)


def authenticate(server, session, envelope, mechanism, data):
    user, password = data.login.decode(), data.password.decode()
    print(json.dumps({"login": user}), file=log)
    return AuthResult(success=[user, password] == [options["user"], options["password"]], handled=False)


def decoded(header):
    return str(email.header.make_header(email.header.decode_header(header)))


class Mailbox:
    async def handle_DATA(self, server, session, envelope):
        if options["refusesMail"]:
            return "554 Mailbox full"
        message = email.message_from_bytes(envelope.content)
        mail = {
            "sender": envelope.mail_from,
            "recipients": envelope.rcpt_tos,
            "headers": {name: decoded(value) for name, value in message.items()},
            "lines": message.get_payload(decode=True).decode(message.get_content_charset()).splitlines(),
            "encrypted": session.ssl is not None,
        }
        print(json.dumps({"mail": mail}), file=log)
        return "250 Accepted"


async def serve():
    tls = None
    if "certificate" in options:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(options["certificate"], options["key"])
    server = await asyncio.get_running_loop().create_server(
        lambda: SMTP(Mailbox(), hostname="localhost", tls_context=tls, authenticator=authenticate, auth_require_tls=False),
        "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.to_thread(sys.stdin.read)  # ends with the test, however that ends


logging.disable()
asyncio.run(serve())
