#!/usr/bin/env python3
"""hold-port.py PORT MODE READYFILE: holds 127.0.0.1:PORT until killed, as MODE says:
client  the local end of a connection to a listener of its own, as the kernel hands a port of
        its outgoing range to any program that connects somewhere;
listen  a server's listening socket.
Writes READYFILE once the port is held."""
import signal
import socket
import sys

port, mode, ready = int(sys.argv[1]), sys.argv[2], sys.argv[3]
held = []
if mode == "client":
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen()
    client = socket.socket()
    client.bind(("127.0.0.1", port))
    client.connect(listener.getsockname())
    held = [listener, client, listener.accept()[0]]
elif mode == "listen":
    server = socket.socket()
    server.bind(("127.0.0.1", port))
    server.listen()
    held = [server]
else:
    sys.exit("unknown mode " + mode)
with open(ready, "w") as f:
    f.write("%d\n" % port)
signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
signal.pause()
