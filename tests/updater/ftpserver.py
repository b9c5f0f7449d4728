#!/usr/bin/python3
"""FTP server for the updater's tests and benchmark: pyftpdlib on 127.0.0.1.

Prints the port it listens on as its first line, then serves until killed. With --port-file
it writes the port into that file instead and serves until the --stop-file appears or the
program that started it ends (the Windows build's tests under Wine start it so: a program of
the host gets neither their pipes nor a handle they could end it by); it then removes the
port file.
Modes shape what the server does wrong or differently:
  --size-in-reply      125/150 replies name the file size ("(N bytes)")
  --drop-after N       the data connection is closed after N bytes (426 reply)
  --stall-after N      the data connection sends N bytes, then nothing, and stays open
  --greeting KIND      normal, garbage, long, early-close, multiline
  --preliminary CODE   answer RETR with this code (125 or 150) whatever the state
  --quit-reply TEXT    answer QUIT with this line, then close
"""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("--root", required=True)
parser.add_argument("--user", default="velmor")
parser.add_argument("--password", default="gizli")
parser.add_argument("--size-in-reply", action="store_true")
parser.add_argument("--drop-after", type=int, default=0)
parser.add_argument("--stall-after", type=int, default=-1)
parser.add_argument("--greeting", default="normal")
parser.add_argument("--preliminary", default="")
parser.add_argument("--quit-reply", default="")
parser.add_argument("--port-file", default="")
parser.add_argument("--stop-file", default="")
args = parser.parse_args()

logging.basicConfig(level=logging.CRITICAL)

authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elr")


class DroppingDTPHandler(DTPHandler):
    """Closes the data connection once drop_after bytes have gone out."""

    def use_sendfile(self):
        return False

    def initiate_send(self):
        if self.tot_bytes_sent >= args.drop_after:
            self._resp = ("426 Connection closed; transfer aborted.", logging.warning)
            self.close()
            return
        super().initiate_send()


class StallingDTPHandler(DTPHandler):
    """Stops sending once stall_after bytes have gone out, and keeps the connection open."""

    def use_sendfile(self):
        return False

    def initiate_send(self):
        if self.tot_bytes_sent >= args.stall_after:
            # Nothing more to write: wait (for the client to give up) without polling.
            self.modify_ioloop_events(self.ioloop.READ)
            return
        super().initiate_send()


class Handler(FTPHandler):
    auth_failed_timeout = 0
    _retr_size = None

    def handle(self):
        kind = args.greeting
        if kind == "garbage":
            self.push("Welcome to a server that does not speak FTP\r\n")
        elif kind == "long":
            self.push("220 " + "x" * 100000 + "\r\n")
        elif kind == "early-close":
            self.push("220 Wel")
            self.close_when_done()
        elif kind == "multiline":
            self.push("220-Velmor update server\r\n  second line\r\n220-third line\r\n")
            self.respond("220 Ready.")
        else:
            super().handle()

    def ftp_QUIT(self, line):
        if not args.quit_reply:
            return super().ftp_QUIT(line)
        self.respond(args.quit_reply)
        self.close_when_done()

    def ftp_RETR(self, file):
        try:
            self._retr_size = os.path.getsize(file)
        except OSError:
            self._retr_size = None
        return super().ftp_RETR(file)

    def respond(self, resp, *rest, **named):
        if resp[:4] in ("125 ", "150 "):
            code = args.preliminary or resp[:3]
            if args.size_in_reply and self._retr_size is not None:
                resp = "%s Opening BINARY mode data connection (%d bytes)." % (code, self._retr_size)
            else:
                resp = code + resp[3:]
            self._retr_size = None
        super().respond(resp, *rest, **named)


Handler.authorizer = authorizer
if args.drop_after:
    Handler.dtp_handler = DroppingDTPHandler
if args.stall_after >= 0:
    Handler.dtp_handler = StallingDTPHandler

server = FTPServer(("127.0.0.1", 0), Handler)
if not args.port_file:
    print(server.socket.getsockname()[1], flush=True)
    sys.stdout.close()
    server.serve_forever()
    sys.exit(0)

with open(args.port_file + ".tmp", "w") as f:
    f.write("%d\n" % server.socket.getsockname()[1])
os.replace(args.port_file + ".tmp", args.port_file)
parent = os.getppid()
try:
    while os.getppid() == parent and not (args.stop_file and os.path.exists(args.stop_file)):
        server.serve_forever(timeout=0.2, blocking=False, handle_exit=False)
finally:
    server.close_all()
    os.remove(args.port_file)
